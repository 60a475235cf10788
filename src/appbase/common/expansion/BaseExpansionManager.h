#pragma once

// The way to the expansion archive: look for it, else check the connection and the free space and download it.
// Each obstacle is a pop-up, which a subclass shows, with a follow-up for its button. Besides its own events it passes
// on the downloader's start, progress and completion. It is a display object only to carry the debug text.

#include "appbase/common/expansion/ExpansionDownloader.h"
#include "appbase/common/expansion/ExpansionError.h"
#include "appbase/common/expansion/ExpansionSite.h"
#include "appbase/common/expansion/IExpansionManager.h"
#include "stage/display/Sprite.h"
#include "stage/display/TextField.h"

#include <QHash>

namespace tidewheel::app::common {

class BaseExpansionManager : public Sprite, public IExpansionManager {
public:
    explicit BaseExpansionManager(QString appPackage = {}, QString appVersion = {}, QString obbVersionCode = {})
        : _file{std::move(appPackage), std::move(obbVersionCode)}, _appVersion(std::move(appVersion)) {}

    // The largest of `codes` that is not above the code of the version (1.4.228 has 1004228); empty for none.
    static QString chooseVersionCode(const QStringList& codes, const QString& appVersion);

    bool showDebug() const override { return _debugField; }
    void setShowDebug(bool show) override;
    QString appPackage() const override { return _file.appPackage; }
    void setAppPackage(const QString& applicationId) override { _file.appPackage = applicationId; }
    QString appVersion() const override { return _appVersion; }
    void setAppVersion(const QString& version) override { _appVersion = version; }
    QString obbVersionCode() const override { return _file.versionCode; }
    void setObbVersionCode(const QString& code) override { _file.versionCode = code; }

    void init() final;
    void loadZipFile() final;
    void showPopup(const QString& errorId = {}, std::function<void()> followUp = {}) override;
    void closePopup(FollowUp followUp = FollowUp::Run) override;

protected:
    // Ends with one of the next two.
    virtual void prepare() { initComplete(); }
    void initComplete();
    void initError();

    virtual void onDownloadProgress(double /*fraction*/) {}
    virtual void finish();
    ExpansionError errorRecord(const QString& id) const { return _errors.value(id, {id}); }

private:
    void probeArchive();
    void probeConnection();
    void onConnectionProbed();
    void testSpace();
    void onSizeKnown();
    void download();
    void onProgress(const Event& event);

    // Makes the downloader, so that the caller can listen before fetch() starts it.
    void createDownloader();
    void fetch();
    void dropDownloader();
    void onTransferFailed(const QString& debugLine);
    void offer(const QString& errorId, void (BaseExpansionManager::*followUp)());
    void debug(const QString& text);

    ExpansionFile _file;
    QString _appVersion;
    bool _initialized = false;
    QHash<QString, ExpansionError> _errors;
    std::function<void()> _followUp;
    Ref<UrlLoader> _connectionProbe;
    Ref<ExpansionDownloader> _downloader;
    Ref<TextField> _debugField;
    QString _lastDebugLine;
};

}  // namespace tidewheel::app::common
