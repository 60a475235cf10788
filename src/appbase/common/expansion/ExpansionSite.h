#pragma once

// What expansion files need of the device and of its store. A desktop has no store, and so nothing to download.

#include "core/core/World.h"

#include <QString>

namespace tidewheel::app::common {

class ExpansionSite : public Object {
public:
    static Ref<ExpansionSite> makeDefault() { return make<ExpansionSite>(); }
    static ExpansionSite& instance() { return World::get<ExpansionSite>(); }

    virtual QString sharedStorageFolder() const;
    // In bytes.
    virtual qint64 freeSpace() const;
    // A public address; if anything answers there, the device is connected.
    virtual QString probeAddress() const { return "https://example.org/"; }
    // Answers with "name|address" entries joined by ",", the main file first; with nothing after a failure.
    virtual void requestDownloadList(const std::function<void(const QString& list)>& answer) { answer({}); }
};

// Where the archive of one version lies in the shared storage.
struct ExpansionFile {
    static constexpr auto PACKAGE_PREFIX = "app.";

    QString appPackage;
    QString versionCode;

    QString downloadFolder() const { return "Android/obb/" + (PACKAGE_PREFIX + appPackage); }
    QString fileName() const { return "/main." + versionCode + '.' + PACKAGE_PREFIX + appPackage + ".obb"; }
    QString localPath() const {
        return ExpansionSite::instance().sharedStorageFolder() + '/' + downloadFolder() + fileName();
    }
};

}  // namespace tidewheel::app::common
