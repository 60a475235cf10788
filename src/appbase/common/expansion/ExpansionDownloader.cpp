/*
 * Takes the first entry of a download list, transfers it into memory and writes it to the shared
 * storage once complete. initDownload() sets up the transfer and its listeners, and each outcome
 * passes through end(), which stops the transfer before sending the final event. The owner must
 * add its listeners before initDownload(), since events can be sent inside that call.
 */
#include "appbase/common/expansion/ExpansionDownloader.h"

#include "appbase/common/expansion/ExpansionSite.h"
#include "core/io/Files.h"

namespace tidewheel::app::common {

bool ExpansionDownloader::initDownload(const QString& list, const QString& folder) {
    stopDownload();
    // Commas part the entries and "|" the fields, so "main.obb|A,patch.obb|B" gives the name
    // main.obb and the address A. Later entries are ignored.
    const QString entry = list.section(',', 0, 0);
    const QString name = entry.section('|', 0, 0);
    const QString address = entry.section('|', 1, 1);
    if (address.isEmpty())
        return false;
    if (!Files::isPlainName(name) || !Files::isRemote(address)) {
        send(FILEDOWNLOAD_IOERROR);
        // True, because the event has already reported the failure and the caller must not report
        // it again.
        return true;
    }

    const QString path = ExpansionSite::instance().sharedStorageFolder() + '/' + folder + '/' + name;
    _transfer = make<UrlLoader>();
    _transfer->addEventListener(ProgressEvent::PROGRESS, this, &ExpansionDownloader::onProgress);
    _transfer->addEventListener(Event::COMPLETE, this, [this, path] { store(path); });
    _transfer->addEventListener(ErrorEvent::IO_ERROR, this, [this] { end(FILEDOWNLOAD_IOERROR); });
    _transfer->addEventListener(ErrorEvent::SECURITY_ERROR, this, [this] { end(FILEDOWNLOAD_SECURITY_ERROR); });
    _transfer->load(address);
    send(FILEDOWNLOAD_STARTED);
    return true;
}

void ExpansionDownloader::stopDownload() {
    if (const auto transfer = std::exchange(_transfer, nullptr)) {
        transfer->removeEventListeners(this);
        transfer->close();
    }
}

void ExpansionDownloader::onProgress(const ProgressEvent& progress) {
    _progressVal = progress.bytesLoaded();
    _progressTotal = progress.bytesTotal();
    send(FILEDOWNLOAD_PROGRESS);
}

// An empty file would pass for the archive at every later start.
void ExpansionDownloader::store(const QString& path) {
    // The data is written before end(), which closes the transfer and lets go of it.
    const bool stored = !_transfer->data().isEmpty() && Files::write(path, _transfer->data());
    end(stored ? FILEDOWNLOAD_COMPLETED : FILEDOWNLOAD_IOERROR);
}

void ExpansionDownloader::end(const QString& type) {
    // Stopping comes first, so a download that a listener starts in answer to the event is not
    // stopped by this call.
    stopDownload();
    send(type);
}

}  // namespace tidewheel::app::common
