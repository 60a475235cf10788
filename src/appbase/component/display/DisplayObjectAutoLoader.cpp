/*
 * Turns a source into one display object and announces it with an event. setSource() clears the
 * former state and calls loadContent(), which creates a class at once or fetches a path through a
 * UrlLoader, whose bytes onLoaded() parses. Either route ends in deliver(), and so does the
 * placeholder that onFailed() makes.
 */
#include "appbase/component/display/DisplayObjectAutoLoader.h"

#include "core/core/ClassRegistry.h"
#include "core/core/Log.h"
#include "core/io/Files.h"
#include "core/net/UrlLoader.h"
#include "stage/clip/Clip.h"
#include "stage/clip/ClipLibrary.h"

namespace tidewheel::component {

namespace {

constexpr Logger logger("DisplayObjectAutoLoader");

}  // namespace

void DisplayObjectAutoLoader::setSource(DisplayObjectSource source) {
    if (source == _source)
        return;
    // dispose() also empties _source, so the new source has to be stored after it.
    dispose();
    _source = std::move(source);
    loadContent();
}

void DisplayObjectAutoLoader::loadContent() {
    if (_source.name().isEmpty() || (_reader && _reader->isLoading()))
        return;
    if (!_source.isPath()) {
        const auto made = as<DisplayObject>(ClassRegistry::create(_source.name()));
        if (!made)
            throw Error("Unknown content type");
        // For a class passed to the constructor the event goes out before anyone can listen;
        // content() holds the result.
        deliver(made);
    } else if (_reader && !_reader->data().isEmpty()) {
        // The reader keeps its bytes after a load, so a repeated loadContent() parses them into a
        // new clip without fetching again.
        onLoaded();
    } else {
        _reader = make<UrlLoader>();
        _reader->addEventListener(Event::COMPLETE, this, &DisplayObjectAutoLoader::onLoaded);
        _reader->addEventListener(ErrorEvent::IO_ERROR, this, &DisplayObjectAutoLoader::onFailed);
        _reader->load(_source.name());
    }
}

void DisplayObjectAutoLoader::dispose() {
    if (const auto content = std::exchange(_content, nullptr))
        content->removeFromParent();
    if (const auto reader = std::exchange(_reader, nullptr); reader && reader->isLoading()) {
        logger.debug("DisplayObject load aborted");
        reader->close();
    }
    _source = {};
}

void DisplayObjectAutoLoader::onLoaded() {
    Ref<Clip> clip;
    try {
        clip = ClipLibrary::parse(_reader->data(), Files::localPath(_source.name())).createContent();
    } catch (const std::runtime_error& error) {
        logger.error("{0}", error.what());
    }
    if (clip)
        deliver(clip);
    else
        onFailed();
}

void DisplayObjectAutoLoader::onFailed() {
    const QString failure = "DisplayObjectAutoLoader::Could not load file from source : " + _source.name();
    if (failOnError)
        throw Error(failure);
    logger.warn("{0}; an empty clip stands in as a placeholder", failure);
    deliver(make<Clip>());
}

void DisplayObjectAutoLoader::deliver(Ref<DisplayObject> content) {
    // Stored before the event goes out, so that a listener can already read content().
    _content = content;
    dispatchEvent(DisplayObjectAutoLoaderEvent(DisplayObjectAutoLoaderEvent::CONTENT_READY, std::move(content)));
}

}  // namespace tidewheel::component
