/*
 * Fetches an address or takes bytes, then makes a Clip or a Bitmap from them and reports by
 * events. Both ways end in finish(), which gets two functions and calls the one that suits the
 * name. close() clears the state of a load under way, and runs before a new load and before the
 * final events, so a listener can start another load at once.
 */
#include "stage/clip/Loader.h"

#include "core/core/ClassRegistry.h"
#include "core/io/Files.h"
#include "stage/clip/Clip.h"
#include "stage/display/Bitmap.h"

#include <QDir>

namespace tidewheel::inline runtime {

void Loader::load(const QString& address) {
    close();
    _keepAlive.hold(this);
    _file = make<UrlLoader>();
    _file->addEventListener(ProgressEvent::PROGRESS, this, &EventDispatcher::dispatchEvent);
    _file->addEventListener(ErrorEvent::IO_ERROR, this, [this](const ErrorEvent& failure) {
        close();
        dispatchEvent(failure);
    });
    _file->addEventListener(Event::COMPLETE, this, [this, address] {
        // An empty path stands for a remote address in both functions below.
        const QString path = Files::isRemote(address) ? QString() : Files::localPath(address);
        const auto readLibrary = [&] {
            if (path.isEmpty())
                throw Error("a clip cannot come from the network");
            return ClipLibrary::load(path);
        };
        // A local picture need not keep its bytes: it is read again when it is decoded.
        const auto readPicture = [&] {
            return path.isEmpty() ? BitmapData::decode(_file->data()) : BitmapData::open(path);
        };
        finish(address, readLibrary, readPicture);
    });
    _file->load(address);
}

void Loader::loadBytes(const QByteArray& bytes, const QString& name, Ref<ZipArchive> archive) {
    close();
    // The clip asks for paths relative to its own name, so `name` should be its place in the
    // archive.
    const auto readEntry = [archive](const QString& file) {
        const QString entry = QDir::cleanPath(file);
        return archive && archive->has(entry) ? std::optional(archive->read(entry)) : std::nullopt;
    };
    _decoding = Scheduler::post([self = Ref<Loader>(this), bytes, name, readEntry] {
        self->finish(
            name, [&] { return ClipLibrary::parse(bytes, name, readEntry); },
            [&] { return BitmapData::decode(bytes); });
    });
}

void Loader::close() {
    // Held until the end of the method, so that letting go cannot destroy the loader while its
    // members are still in use.
    const auto self = _keepAlive.release();
    if (const auto file = std::exchange(_file, nullptr))
        file->close();
    Scheduler::cancel(std::exchange(_decoding, {}));
}

void Loader::registerClasses() const {
    if (!_library)
        return;
    // Each function owns a copy of the library, so the classes go on working after the loader has
    // loaded something else or is gone.
    for (const QString& symbol : _library->symbolNames())
        ClassRegistry::add(symbol, [library = *_library, symbol] { return library.create(symbol); });
}

// Drops the previous content first, so a failed load leaves none. An Error thrown while reading
// becomes the text of the IO_ERROR event, and a null picture keeps the default text.
void Loader::finish(const QString& name, const std::function<ClipLibrary()>& readLibrary,
                    const std::function<Ref<BitmapData>()>& readPicture) {
    _content = nullptr;
    _library.reset();
    QString problem = "it is no picture";
    try {
        if (name.endsWith(".clip", Qt::CaseInsensitive))
            _content = _library.emplace(readLibrary()).createContent();
        else if (const auto pixels = readPicture())
            _content = make<Bitmap>(pixels);
    } catch (const Error& error) {
        problem = error.message();
    }
    close();
    if (!_content) {
        dispatchEvent(ErrorEvent(ErrorEvent::IO_ERROR, "Cannot show " + name + ": " + problem));
        return;
    }
    dispatchEvent(Event(Event::INIT));
    dispatchEvent(Event(Event::COMPLETE));
}

}  // namespace tidewheel::inline runtime
