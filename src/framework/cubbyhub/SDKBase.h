#pragma once

// The base clip of an element: a game, or a world that launches games. It holds the element's name and user data, and
// passes the SDK's reports to the host as SDKEvents on the top-level application.

#include "framework/cubbyhub/ISDKRunnable.h"
#include "framework/cubbyhub/SDKUserProfile.h"
#include "framework/cubbyhub/SDKUtils.h"
#include "stage/clip/Clip.h"

namespace tidewheel::cubbyhub {

class SDKLevellingData;

class SDKBase : public Clip {
public:
    SDKBase();

    // Keys the element's user data and names its local store. Set it in the constructor.
    QString elementName() const { return _elementName; }
    void setElementName(const QString& name) { _elementName = name; }
    QString elementVersion() const { return _elementVersion; }
    void setElementVersion(const QString& version) { _elementVersion = version; }
    QString elementRevision() const { return _elementRevision; }
    void setElementRevision(const QString& revision) { _elementRevision = revision; }
    QString requiredPlayerVersion() const { return SDKVersion::getRequiredPlayerVersion(); }

    // Tells the host that the element can be started.
    void setReady();
    virtual void closeRequest() { close(); }
    void close() { dispatch(SDKEvent(SDKEvent::CLOSE)); }

    // Deprecated in favour of SDKUtils::getUserData().
    void setUserProfileData(const Value& data);
    Ref<SDKUserProfile> getUserProfile();
    void updateUserProfile();

    // For the SDK and the host, not for game code.

    void addUserData(const QString& name, const Value& data) { _userData.set(name, data); }
    // A new, unstored record when there is none.
    Value getUserData(const QString& name = {}) const;
    void saveUserData(const Value& data);
    void clearUserData();
    void clearCharacterData();

    void dispatch(const Event& event);
    void setInstalledApplication(bool installed) { SDKUtils::setInstalledApplication(installed); }
    void setBasePath(const QString& path) { SDKUtils::setBasePath(path); }
    QString getVersion() const { return SDKVersion::getVersion(); }
    QDateTime getReleaseDate() const { return SDKVersion::getReleaseDate(); }

    void focusIn();
    void focusOut() { internalSleep(); }
    void internalSleep();
    void internalWakeup();
    void internalDestroy();

protected:
    virtual void onAddedToStage();
    virtual void onRemovedFromStage();
    bool isOnStage() const { return _isOnStage; }
    void addListeners();
    void removeListeners();

private:
    void onReport(const SDKDebugEvent& event);
    void onTrack(const Event& event);
    void onCursorChange(const Event& event);
    void onCustomCursorReleased(const Event& event) { dispatchEvent(Event(event.type())); }

    QString _elementName;
    QString _elementVersion = "unknown";
    QString _elementRevision = "unknown";
    Value _userData = Value::record();
    Ref<SDKUserProfile> _userProfile;
    bool _isOnStage = false;
};

// The base of every game, which must also be an ISDKRunnable.
class SDKGameBase : public SDKBase {
public:
    static constexpr auto CREATION_GAME = "CREATION_GAME";
    static constexpr auto LEVELLING_GAME = "LEVELLING_GAME";
    static constexpr auto BASIC_GAME = "BASIC_GAME";

    virtual QString gameType() const = 0;

    // Each of these reports a fatal error in a game of another type.
    virtual Ref<SDKLevellingData> getLevellingData();
    virtual Value getCreationObject() const;
    virtual bool isEditingMode() const;
    virtual bool isViewerMode() const;

protected:
    void onConstructed() override;
};

}  // namespace tidewheel::cubbyhub
