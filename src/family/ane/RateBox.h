#pragma once

// The prompt that asks for a rating in the store: the device's own where its extension has a native side, and
// otherwise a dialog of ours, which only ever shows when told to. It sends the user's choice as a plain event.

#include "core/core/EventDispatcher.h"
#include "core/core/World.h"

namespace tidewheel::ane {

struct RateBoxTexts {
    QString title;
    QString message;
    QString rateNowLabel = "Rate Now";
    QString declineLabel = "Not now";
    QString neverAgainlabel = "Don't ask again";
};

struct RateBoxThresholds {
    int minLaunchesTilPrompt = 3;
    int minEventsTilPrompt = 0;
    int minDaysTilPrompt = 0;
    int coolDownDays = 1;
};

// Every operation throws Error when the native side fails.
class RateBox : public EventDispatcher {
public:
    // Answers isSupported, create, setAutoPrompt, showRatingPrompt and onLaunch; a choice comes as a status code.
    static constexpr auto EXTENSION_ID = "com.brindlefox.ane.ratebox";

    static constexpr auto RATE_SELECTED = "rateSelected";
    static constexpr auto LATER_SELECTED = "laterSelected";
    static constexpr auto NEVER_SELECTED = "neverSelected";

    static Ref<RateBox> makeDefault();
    static RateBox& instance() { return World::get<RateBox>(); }

    virtual bool isSupported() { return true; }
    virtual void showRatingPrompt(const RateBoxTexts& texts) = 0;

    // These three concern a device's own rules for prompting.
    virtual void create(const QString& /*storeId*/, const RateBoxTexts&, const RateBoxThresholds&) {}
    virtual void setAutoPrompt(bool) {}
    virtual void onLaunch() {}
};

}  // namespace tidewheel::ane
