/*
 * Leads from a package name and version code to a readable archive on the device, one asynchronous
 * step at a time. loadZipFile() probes for the file, and if it is absent the path runs through the
 * connection probe, a trial transfer that reveals the size, and the real download. Where a step
 * fails, offer() stores the step to resume with, and nothing moves on until closePopup() runs it.
 * At most one downloader is current, and replies meant for an earlier one are ignored. Both the
 * found and the downloaded file end in finish().
 */
#include "appbase/common/expansion/BaseExpansionManager.h"

#include "core/core/Scheduler.h"
#include "core/io/TextBundles.h"

#include <QFileInfo>

namespace tidewheel::app::common {
namespace {

// An archive of 1000 bytes needs more than 1200 free.
constexpr double SPACE_FACTOR = 1.2;
constexpr double PROBE_LIMIT = 10'000;
constexpr QRectF DEBUG_BOX(20, 20, 1024, 100);

qint64 leadingInteger(const QString& text) {
    // Reads up to the first character that is not a digit, so "228b" gives 228, and text without a
    // leading number gives 0.
    return std::strtoll(qPrintable(text), nullptr, 10);
}

}  // namespace

QString BaseExpansionManager::chooseVersionCode(const QStringList& codes, const QString& appVersion) {
    qint64 own = 0;
    // For 1.4.228 the value grows from 1 to 1004 to 1004228. A missing part counts as 0, so 1.4
    // gives 1004000. The order holds only while the second and third parts stay below 1000.
    for (int part = 0; part < 3; ++part)
        own = own * 1000 + leadingInteger(appVersion.section('.', part, part));
    qint64 best = 0;
    for (const QString& text : codes) {
        // With an own code of 1004228, the codes 1004000 and 1004300 give 1004000, because the
        // second is too new.
        if (const qint64 code = leadingInteger(text); code <= own)
            best = std::max(best, code);
    }
    // Zero stands for no match, so a code of 0 or text that is not a number is never chosen.
    return best > 0 ? QString::number(best) : QString();
}

void BaseExpansionManager::setShowDebug(bool show) {
    if (show == showDebug())
        return;
    if (!show) {
        removeChild(std::exchange(_debugField, nullptr));
        return;
    }
    // The field opens with the latest line, which debug() keeps even while no field is shown.
    _debugField = make<TextField>(_lastDebugLine, TextFormat{.size = 12}, DEBUG_BOX);
    // The debug text lies over other content and must not take its mouse input.
    setMouseEnabled(false);
    setMouseChildren(false);
    addChild(_debugField);
}

void BaseExpansionManager::init() {
    // A repeated call after success sends no event. After initError() the flag is false, so init()
    // may be tried again.
    if (_initialized)
        return;
    // The records are filled before prepare(), which may complete at once and let a listener ask
    // for a pop-up. A text that is not found becomes empty.
    for (const QString id : ExpansionError::SUPPORTED_ERRORS) {
        const auto text = [&](const QString& kind) {
            return TextBundles::find("parent", ExpansionError::formatResourceKey(id, kind)).value_or(QString());
        };
        _errors.insert(id, {id, text(ExpansionError::TEXT_RESOURCE_KEY), text(ExpansionError::BUTTON_RESOURCE_KEY)});
    }
    prepare();
}

void BaseExpansionManager::initComplete() {
    _initialized = true;
    dispatchEvent(ExpansionManagerEvent(ExpansionManagerEvent::INIT_COMPLETE));
}

void BaseExpansionManager::initError() {
    _initialized = false;
    dispatchEvent(ExpansionManagerEvent(ExpansionManagerEvent::INIT_ERROR));
}

void BaseExpansionManager::showPopup(const QString&, std::function<void()> followUp) {
    // Nothing is shown here. An override has to pass the follow-up on to this method, or
    // closePopup() has nothing to run. A call without a follow-up clears the previous one.
    _followUp = std::move(followUp);
}

void BaseExpansionManager::closePopup(FollowUp followUp) {
    // A copy, since the follow-up may show the next pop-up.
    if (const auto pending = _followUp; pending && followUp == FollowUp::Run)
        pending();
}

void BaseExpansionManager::offer(const QString& errorId, void (BaseExpansionManager::*followUp)()) {
    showPopup(errorId, weakly(this, followUp));
}

void BaseExpansionManager::loadZipFile() {
    // The package and the version code make up the archive's path, so the search cannot begin
    // without them. Closing this pop-up reports the fatal error instead of trying again.
    if (_file.appPackage.isEmpty() || _appVersion.isEmpty() || _file.versionCode.isEmpty()) {
        showPopup(ExpansionError::FATAL_ERROR,
                  weakly(this, [this] { dispatchEvent(ExpansionManagerEvent(ExpansionManagerEvent::FATAL_ERROR)); }));
        return;
    }
    debug("- Download Folder : " + _file.downloadFolder() + " - Obb File : " + _file.fileName());
    Scheduler::post(weakly(this, &BaseExpansionManager::probeArchive));
}

void BaseExpansionManager::probeArchive() {
    if (const QFileInfo archive(_file.localPath()); archive.isFile() && archive.isReadable()) {
        debug("- OBB file already downloaded");
        finish();
    } else {
        debug("- OBB file not downloaded yet");
        offer(ExpansionError::NO_FILE, &BaseExpansionManager::probeConnection);
    }
}

void BaseExpansionManager::probeConnection() {
    debug("- Check internet connection");
    // The probe is made once and reused. Adding the listeners on each call would handle one answer
    // several times.
    if (!_connectionProbe) {
        _connectionProbe = make<UrlLoader>();
        for (const auto* type : {Event::COMPLETE, ErrorEvent::IO_ERROR})
            _connectionProbe->addEventListener(type, this, &BaseExpansionManager::onConnectionProbed);
    }
    _connectionProbe->load({.address = ExpansionSite::instance().probeAddress(), .stallLimit = PROBE_LIMIT});
}

void BaseExpansionManager::onConnectionProbed() {
    // Success and failure both arrive here. Any status other than 0 means that a server answered,
    // even if with an error, and that is enough to prove a connection.
    const bool available = _connectionProbe->status() != 0;
    debug("Connection available ? " + Value(available).toText());
    if (available)
        testSpace();
    else
        offer(ExpansionError::NO_CONNECTION, &BaseExpansionManager::probeConnection);
}

// Only the transfer knows the archive's size, so one is started and stopped at its first report.
void BaseExpansionManager::testSpace() {
    createDownloader();
    _downloader->addEventListener(ExpansionDownloader::FILEDOWNLOAD_PROGRESS, this, &BaseExpansionManager::onSizeKnown);
    fetch();
}

void BaseExpansionManager::onSizeKnown() {
    const qint64 space = ExpansionSite::instance().freeSpace();
    // Read before dropDownloader(), which clears the pointer.
    const qint64 size = _downloader->progressTotal();
    // Stops the trial transfer and its listeners, so the size is handled once and download()
    // starts afresh.
    dropDownloader();
    debug(QString("- Check space available on device : %1 and compare to space needed : %2").arg(space).arg(size));
    if (double(space) > SPACE_FACTOR * double(size))
        download();
    else
        offer(ExpansionError::NOT_ENOUGH_SPACE, &BaseExpansionManager::testSpace);
}

void BaseExpansionManager::download() {
    debug("- Download");
    // Shown without a follow-up, so closing this pop-up does not repeat the step that led here.
    showPopup(ExpansionError::DOWNLOADING);
    createDownloader();
    _downloader->addEventListener(ExpansionDownloader::FILEDOWNLOAD_STARTED, this, [this](const Event& event) {
        dispatchEvent(*event.clone());
        debug("- Download Started");
    });
    _downloader->addEventListener(ExpansionDownloader::FILEDOWNLOAD_PROGRESS, this, &BaseExpansionManager::onProgress);
    _downloader->addEventListener(ExpansionDownloader::FILEDOWNLOAD_COMPLETED, this, [this](const Event& event) {
        // A copy goes out under this object, before finish() sends ZIP_FILE_READY.
        dispatchEvent(*event.clone());
        finish();
    });
    fetch();
}

void BaseExpansionManager::onProgress(const Event& event) {
    const qint64 loaded = _downloader->progressVal();
    const qint64 total = _downloader->progressTotal();
    // The total is 0 until it is known, and the fraction then stays 0 instead of dividing by zero.
    const double fraction = total > 0 ? double(loaded) / double(total) : 0;
    dispatchEvent(*event.clone());
    debug(QString("- Download Progress : %1 - %2 - %3").arg(loaded).arg(total).arg(fraction));
    onDownloadProgress(fraction);
}

void BaseExpansionManager::finish() {
    dropDownloader();
    debug("- Download Complete");
    dispatchEvent(ExpansionManagerEvent(ExpansionManagerEvent::ZIP_FILE_READY));
}

void BaseExpansionManager::createDownloader() {
    // Dropping the old downloader first keeps its late events from reaching this object. The
    // failure listeners are added here because the size test and the download both need them.
    dropDownloader();
    _downloader = make<ExpansionDownloader>();
    _downloader->addEventListener(ExpansionDownloader::FILEDOWNLOAD_IOERROR, this,
                                  [this] { onTransferFailed("- Download IOError"); });
    _downloader->addEventListener(ExpansionDownloader::FILEDOWNLOAD_SECURITY_ERROR, this,
                                  [this] { onTransferFailed("-  Download Security Error"); });
}

void BaseExpansionManager::fetch() {
    ExpansionSite::instance().requestDownloadList(weakly(this, [this, downloader = _downloader](const QString& list) {
        // The list may arrive after the downloader was dropped or replaced, and the comparison
        // discards such a reply. A false from initDownload() comes without an event, so the
        // failure has to be raised here.
        if (downloader == _downloader && !downloader->initDownload(list, _file.downloadFolder()))
            onTransferFailed("- Download list is empty");
    }));
}

void BaseExpansionManager::dropDownloader() {
    // The member is emptied first, so anything called from here on already sees that there is no
    // downloader.
    if (const auto downloader = std::exchange(_downloader, nullptr)) {
        downloader->removeEventListeners(this);
        downloader->stopDownload();
    }
}

void BaseExpansionManager::onTransferFailed(const QString& debugLine) {
    dropDownloader();
    debug(debugLine);
    // Every failed transfer resumes at the connection probe, so the free space is tested again
    // too.
    offer(ExpansionError::NO_CONNECTION, &BaseExpansionManager::probeConnection);
}

void BaseExpansionManager::debug(const QString& text) {
    _lastDebugLine = "[Expansion Manager] " + text;
    if (_debugField) {
        // Lines pile up until the text is taller than the box, then the oldest is cut off, one for
        // each new line. The event below goes out whether or not the field is shown.
        _debugField->setText(_debugField->text().isEmpty() ? _lastDebugLine
                                                           : _debugField->text() + '\n' + _lastDebugLine);
        if (_debugField->textBounds().height() > DEBUG_BOX.height())
            _debugField->setText(_debugField->text().section('\n', 1));
    }
    dispatchEvent(ExpansionManagerEvent(ExpansionManagerEvent::DEBUG_TEXT_UPDATE, _lastDebugLine));
}

}  // namespace tidewheel::app::common
