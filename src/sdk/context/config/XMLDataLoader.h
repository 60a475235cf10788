#pragma once

// Loads and parses a configuration file.

#include "core/core/Value.h"
#include "core/io/Xml.h"
#include "core/net/UrlLoader.h"

namespace tidewheel::platform::sdk {

class XMLDataLoaderEvent : public EventKind<XMLDataLoaderEvent> {
public:
    static constexpr auto LOADED = "loaded";
    static constexpr auto FAILED = "failed";

    explicit XMLDataLoaderEvent(const QString& type, XmlElement xml = {}) : EventKind(type), _xml(std::move(xml)) {}

    const XmlElement& xml() const { return _xml; }

private:
    XmlElement _xml;
};

class XMLDataLoader : public EventDispatcher {
public:
    // Ends later with LOADED or FAILED.
    void load(const QString& url);
    const XmlElement& xml() const { return _xml; }
    // The document as a configuration tree, made anew. Throws Error when it is not one.
    Value object() const;

private:
    void onLoaded();
    void onFailed();

    Ref<UrlLoader> _loader;
    XmlElement _xml;
};

using IXMLDataLoader = XMLDataLoader;

}  // namespace tidewheel::platform::sdk
