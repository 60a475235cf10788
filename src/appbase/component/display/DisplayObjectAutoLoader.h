#pragma once

// Loads one clip from a path, or makes it from a class, as soon as it has a source.

#include "appbase/component/IDisposable.h"
#include "core/core/EventDispatcher.h"

namespace tidewheel::inline runtime {
class DisplayObject;
class UrlLoader;
}  // namespace tidewheel::inline runtime

namespace tidewheel::component {

// The path of a clip file, or a class by its name in the ClassRegistry.
class DisplayObjectSource {
public:
    DisplayObjectSource() = default;

    static DisplayObjectSource path(QString path) { return {std::move(path), true}; }
    static DisplayObjectSource type(QString className) { return {std::move(className), false}; }

    const QString& name() const { return _name; }
    bool isPath() const { return _isPath; }
    bool operator==(const DisplayObjectSource&) const = default;

private:
    DisplayObjectSource(QString name, bool isPath) : _name(std::move(name)), _isPath(isPath) {}

    QString _name;
    bool _isPath = false;
};

class DisplayObjectAutoLoaderEvent : public EventKind<DisplayObjectAutoLoaderEvent> {
public:
    static constexpr auto CONTENT_READY = "DisplayObjectAutoLoaderContentReady";

    DisplayObjectAutoLoaderEvent(QString type, Ref<DisplayObject> content)
        : EventKind(std::move(type)), _content(std::move(content)) {}

    const Ref<DisplayObject>& content() const { return _content; }

private:
    Ref<DisplayObject> _content;
};

class DisplayObjectAutoLoader : public EventDispatcher, public IDisposable {
public:
    explicit DisplayObjectAutoLoader(DisplayObjectSource source = {}) { setSource(std::move(source)); }

    const DisplayObjectSource& source() const { return _source; }
    // Disposes what came from another source, and loads. A class is made inside the call; one that is no display
    // object throws Error.
    void setSource(DisplayObjectSource source);
    void loadContent();
    const Ref<DisplayObject>& content() const { return _content; }
    // Abandons a load under way, and takes the content off its parent.
    void dispose() override;

    // Makes a file that cannot be loaded an uncaught error. Otherwise an empty clip stands in for it.
    bool failOnError = false;

private:
    void onLoaded();
    void onFailed();
    void deliver(Ref<DisplayObject> content);

    DisplayObjectSource _source;
    Ref<UrlLoader> _reader;
    Ref<DisplayObject> _content;
};

}  // namespace tidewheel::component
