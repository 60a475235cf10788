#pragma once

// Loads something to show: a picture as a Bitmap, or a ".clip" file as a Clip of its last symbol.
//
// Sends ProgressEvents and then either Event::INIT and Event::COMPLETE, or ErrorEvent::IO_ERROR, always on later
// turns. It holds itself while it loads. Clips come only from local files and from bytes, since they name other files.

#include "core/core/Scheduler.h"
#include "core/io/ZipArchive.h"
#include "core/net/UrlLoader.h"
#include "stage/clip/ClipLibrary.h"
#include "stage/display/DisplayObject.h"

namespace tidewheel::inline runtime {

class BitmapData;

class Loader : public virtual EventDispatcher {
public:
    // Each of these three abandons a load under way.
    void load(const QString& address);
    // `name` tells a clip from a picture, and where in `archive` to look for the files that a clip names.
    void loadBytes(const QByteArray& bytes, const QString& name, Ref<ZipArchive> archive = nullptr);
    void close();

    // Null until a load has completed. The loader does not show it: add it to a container.
    Ref<DisplayObject> content() const { return _content; }
    // Adds the symbols of a loaded clip file to the ClassRegistry.
    void registerClasses() const;

private:
    void finish(const QString& name, const std::function<ClipLibrary()>& readLibrary,
                const std::function<Ref<BitmapData>()>& readPicture);

    Ref<UrlLoader> _file;
    Scheduler::TaskId _decoding;
    Ref<DisplayObject> _content;
    std::optional<ClipLibrary> _library;
    KeepAlive _keepAlive;
};

}  // namespace tidewheel::inline runtime
