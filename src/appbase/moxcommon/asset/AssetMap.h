#pragma once

// Loaded assets by id: sounds, bitmaps, clips, XML documents, or any other object. Loaders share it with its owner.

#include "core/core/Object.h"
#include "core/io/Xml.h"

#include <QMap>
#include <QStringList>

namespace tidewheel::moxcommon {

class XmlAsset : public Object {
public:
    // Throws Error when the text is ill-formed.
    explicit XmlAsset(const QByteArray& text) : root(XmlElement::parse(text)) {}

    const XmlElement root;
};

class AssetMap : public Object {
public:
    // The stored object itself, not a copy; null when there is none, or it is no T.
    template <class T = Object>
    Ref<T> get(const QString& id) const {
        return as<T>(_assets.value(id));
    }
    // An element that tests false when there is no such document.
    XmlElement xml(const QString& id) const;
    bool has(const QString& id) const { return _assets.contains(id); }
    QStringList ids() const { return _assets.keys(); }

    void set(const QString& id, Ref<Object> asset) { std::swap(_assets[id], asset); }
    void remove(const QString& id) { _assets.take(id); }
    // Also disposes a bitmap's pixels.
    void release(const QString& id);
    void releaseAll();

private:
    QMap<QString, Ref<Object>> _assets;
};

}  // namespace tidewheel::moxcommon
