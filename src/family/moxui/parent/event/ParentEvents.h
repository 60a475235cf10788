#pragma once

// The events of the parents' area. Models and managers send theirs on the shared bus; controls raise a few on
// themselves for their container.

#include "core/core/Event.h"
#include "core/core/Value.h"

namespace tidewheel::platform::sdk {
class SDKApplicationRecommended;
}

namespace tidewheel::moxui {

class IAvatarData;
class OlloProfile;

class ProfileEvent : public EventKind<ProfileEvent> {
public:
    // Raised by controls.
    static constexpr auto PROFILE_SELECTED = "profileSelected";
    static constexpr auto PROFILE_ADD_NEW = "profileAddNew";
    static constexpr auto PROFILE_CHECK_PROGRESS = "profileCheckProgress";
    static constexpr auto PROFILE_DETAIL = "profileDetail";
    static constexpr auto PROFILE_DELETE = "profileDelete";
    // On the bus, after every authentication of a child: whatever belongs to the current child is to be read again.
    static constexpr auto PROFILE_SWITCH = "profileSwitch";

    explicit ProfileEvent(QString type, Ref<OlloProfile> profile = {})
        : EventKind(std::move(type)), _profile(std::move(profile)) {}

    const Ref<OlloProfile>& profile() const { return _profile; }

private:
    Ref<OlloProfile> _profile;
};

class MoxStartupEvent : public EventKind<MoxStartupEvent> {
public:
    // May come twice.
    static constexpr auto ACCOUNT_STARTUP_COMPLETE = "accountStartupComplete";
    static constexpr auto STARTUP_COMPLETE = "startupComplete";
    static constexpr auto STARTUP_READY = "startupReady";

    using EventKind::EventKind;
};

class PopupMessageEvent : public EventKind<PopupMessageEvent> {
public:
    static constexpr auto SHOW_MESSAGE_POPUP = "showMessagePopup";
    static constexpr auto SHOW_CONFIRM_MESSAGE_POPUP = "showConfirmMessagePopup";
    static constexpr auto CONFIRM_RESULT_MESSAGE_POPUP = "confirmResultMessagePopup";

    explicit PopupMessageEvent(QString type, QString message = {})
        : EventKind(std::move(type)), _message(std::move(message)) {}

    // The answer of the confirmation pop-up.
    static PopupMessageEvent confirmResult(bool confirmed) {
        PopupMessageEvent event(CONFIRM_RESULT_MESSAGE_POPUP);
        event._confirmed = confirmed;
        return event;
    }

    // The text itself, not its key.
    const QString& message() const { return _message; }
    bool confirmed() const { return _confirmed; }

private:
    QString _message;
    bool _confirmed = false;
};

class AccountEvent : public EventKind<AccountEvent> {
public:
    static constexpr auto ACCOUNT_PASSWORD_VALIDATED = "accountPasswordValidated";
    // The account model received an account, the guest's too.
    static constexpr auto ACCOUNT_AUTHENTICATED = "accountAuthenticated";

    using EventKind::EventKind;
};

class MoxUiDataEvent : public EventKind<MoxUiDataEvent> {
public:
    // A synchronisation has ended.
    static constexpr auto REFRESH_DATA_EVENT = "refreshData";
    // A list of children has arrived.
    static constexpr auto PROFILE_GET_ALL_REFRESH_DATA_EVENT = "profileGetAllRefreshData";

    using EventKind::EventKind;
};

class ProgressionEvent : public EventKind<ProgressionEvent> {
public:
    // The current child's figures for each game and level.
    static constexpr auto DETAILED_PROGRESSION_CHANGED = "detailedProgressionChanged";
    // Every child's overall progress.
    static constexpr auto PROFILES_PROGRESSION_CHANGED = "profilesProgressionChanged";
    // The figures of the current child's age group.
    static constexpr auto PROFILES_CROSS_PROGRESSION_CHANGED = "profilesCrossProgressionChanged";

    using EventKind::EventKind;
};

class GameInvokeEvent : public EventKind<GameInvokeEvent> {
public:
    // The invocation carried this application's own key.
    static constexpr auto LAUNCH_GAME = "launchGame";
    static constexpr auto INVOKED_FROM_APP = "invokedFromApp";

    explicit GameInvokeEvent(QString type, int profileId = 0, int elementId = 0)
        : EventKind(std::move(type)), _profileId(profileId), _elementId(elementId) {}

    int profileId() const { return _profileId; }
    int elementId() const { return _elementId; }

private:
    int _profileId;
    int _elementId;
};

class RecommendedEvent : public EventKind<RecommendedEvent> {
public:
    // Raised by a renderer on its list.
    static constexpr auto RECOMMENDED_CLICK = "recommendedClick";
    // On the bus, without a record.
    static constexpr auto RECOMMENDED_UPDATED = "recommendedUpdated";

    explicit RecommendedEvent(QString type, Ref<platform::sdk::SDKApplicationRecommended> recommended = {})
        : EventKind(std::move(type)), _recommended(std::move(recommended)) {}

    const Ref<platform::sdk::SDKApplicationRecommended>& recommended() const { return _recommended; }

private:
    Ref<platform::sdk::SDKApplicationRecommended> _recommended;
};

// Raised by the avatar chooser and its items.
class AvatarEvent : public EventKind<AvatarEvent> {
public:
    static constexpr auto AVATAR_DOWN = "avatarDown";
    static constexpr auto AVATAR_SELECTED = "avatarSelected";

    AvatarEvent(QString type, Ref<IAvatarData> data) : EventKind(std::move(type)), _data(std::move(data)) {}

    const Ref<IAvatarData>& data() const { return _data; }

private:
    Ref<IAvatarData> _data;
};

class UiNavigationEvent : public EventKind<UiNavigationEvent> {
public:
    static constexpr auto SHOW_POPUP = "showPopup";
    // Raised on itself by a screen that wants to be closed.
    static constexpr auto CLOSE_POPUP = "closePopup";
    static constexpr auto POPUP_SHOWED = "popupShowed";
    static constexpr auto POPUP_CLOSED = "popupClosed";
    static constexpr auto PROFILE_CHOOSER_OPENED = "profileChooserOpened";
    static constexpr auto PROFILE_CHOOSER_CLOSED = "profileChooserClosed";

    explicit UiNavigationEvent(QString type, QString screenName = {}, Value data = {})
        : EventKind(std::move(type)), _screenName(std::move(screenName)), _data(std::move(data)) {}

    // One of ScreenName.
    const QString& screenName() const { return _screenName; }
    // Handed to the screen: one of ScreenData, or absent.
    const Value& data() const { return _data; }

private:
    QString _screenName;
    Value _data;
};

}  // namespace tidewheel::moxui
