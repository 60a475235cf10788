#pragma once

// What the application base needs of Android expansion files: an archive of assets that is downloaded apart from the
// application. The manager is found under ContextObjects::EXPANSION_MANAGER.

#include "core/core/EventDispatcher.h"
#include "core/core/Value.h"
#include "core/io/Files.h"

#include <QDir>

namespace tidewheel::app::common {

class ExpansionManagerEvent : public EventKind<ExpansionManagerEvent> {
public:
    static constexpr auto INIT_COMPLETE = "ExpansionManagerEventInitComplete";
    static constexpr auto INIT_ERROR = "ExpansionManagerEventInitError";
    static constexpr auto ZIP_FILE_READY = "ExpansionManagerEventZipFileReady";
    // The data is the new debug line.
    static constexpr auto DEBUG_TEXT_UPDATE = "ExpansionManagerEventDebugTextUpdate";
    static constexpr auto FATAL_ERROR = "ExpansionManagerEventFatalError";

    explicit ExpansionManagerEvent(QString type, Value data = {})
        : EventKind(std::move(type)), _data(std::move(data)) {}

    const Value& data() const { return _data; }

private:
    Value _data;
};

class IExpansionManager : public virtual EventDispatcher {
public:
    enum class FollowUp { Run, Skip };

    virtual bool showDebug() const = 0;
    virtual void setShowDebug(bool show) = 0;
    virtual QString appPackage() const = 0;
    virtual void setAppPackage(const QString& applicationId) = 0;
    virtual QString appVersion() const = 0;
    virtual void setAppVersion(const QString& version) = 0;
    virtual QString obbVersionCode() const = 0;
    virtual void setObbVersionCode(const QString& code) = 0;

    // Ends with INIT_COMPLETE or INIT_ERROR.
    virtual void init() = 0;
    // Opens the archive, after downloading it if need be. Ends with ZIP_FILE_READY or FATAL_ERROR.
    virtual void loadZipFile() = 0;

    // Shows the pop-up of an ExpansionError. The follow-up stays pending until the next one is shown.
    virtual void showPopup(const QString& errorId = {}, std::function<void()> followUp = {}) = 0;
    virtual void closePopup(FollowUp followUp = FollowUp::Run) = 0;
};

// Where assets are unpacked from the archive, until the application exits.
struct ExpansionTempFolder {
    static QString path() { return Files::storageFolder() + "/temp"; }
    static void remove() { QDir(path()).removeRecursively(); }
};

}  // namespace tidewheel::app::common
