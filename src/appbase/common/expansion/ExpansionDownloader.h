#pragma once

// Fetches the main file of the store's download list, and stores it whole or not at all.

#include "core/net/UrlLoader.h"

namespace tidewheel::app::common {

class ExpansionDownloader : public EventDispatcher {
public:
    static constexpr auto FILEDOWNLOAD_STARTED = "filedownloadstarts";
    static constexpr auto FILEDOWNLOAD_PROGRESS = "filedownloadprogress";
    static constexpr auto FILEDOWNLOAD_COMPLETED = "filedownloadcompleted";
    static constexpr auto FILEDOWNLOAD_IOERROR = "filedownloadioerror";
    static constexpr auto FILEDOWNLOAD_SECURITY_ERROR = "filedownloadsecurityerror";

    // `folder` lies below the shared storage. False, with no event, when the list names nothing to fetch.
    // A name that is not a plain file name, or an address that is not on the web, is an I/O error.
    bool initDownload(const QString& list, const QString& folder);
    // Sends nothing.
    void stopDownload();

    // In bytes; the total is 0 until it is known.
    qint64 progressVal() const { return _progressVal; }
    void setProgressVal(qint64 bytes) { _progressVal = bytes; }
    qint64 progressTotal() const { return _progressTotal; }

private:
    void onProgress(const ProgressEvent& progress);
    void store(const QString& path);
    void end(const QString& type);
    void send(const QString& type) { dispatchEvent(Event(type, {.bubbles = true})); }

    Ref<UrlLoader> _transfer;
    qint64 _progressVal = 0;
    qint64 _progressTotal = 0;
};

}  // namespace tidewheel::app::common
