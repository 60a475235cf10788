#pragma once

// Draws a child's eye to things by blinking them. One highlight runs at a time, and a new one replaces it.

#include "appbase/component/sleep/SleepableHelper.h"
#include "stage/clip/Clip.h"
#include "stage/display/Filters.h"

namespace tidewheel::games::shared {

// Sent on each highlighted object.
class HighlightManagerEvent : public EventKind<HighlightManagerEvent> {
public:
    static constexpr auto START = "start";
    static constexpr auto BLINK_TICK = "blinkTick";
    static constexpr auto STOP = "stop";

    using EventKind::EventKind;
};

// What some types of glow need to know.
struct GlowDescriptor {
    QString glow = "glow";  // the labels for GLOW_TYPE_GOTO_LABEL
    QString idle = "idle";
    QString child = {};  // what GLOW_TYPE_VISIBLE shows
};

// Times are in milliseconds.
struct BlinkOptions {
    GlowDescriptor descriptor = {};
    double startDelay = 0;
    std::optional<int> tickInterval = {};
    std::optional<int> tickCount = {};
    bool skippable = true;  // by a click anywhere
};

class HighLightManager {
public:
    // Null entries are skipped.
    using Objects = std::vector<Ref<DisplayObject>>;

    enum GlowType {
        GLOW_TYPE_NORMAL,
        GLOW_TYPE_SHADOW,
        GLOW_TYPE_WHITE_BG,     // shows nothing
        GLOW_TYPE_THICK_BLACK,  // shows nothing
        GLOW_TYPE_GOTO_LABEL,
        GLOW_TYPE_VISIBLE
    };

    static inline int TIMER_DELAY = 200;
    static inline int TIMER_REPEAT = 6;

    HighLightManager() = delete;

    static void setBlink(Objects objects, GlowType type = GLOW_TYPE_GOTO_LABEL, const BlinkOptions& options = {});
    // Glows at once, until `duration` after the start delay. A negative duration is that of a default blink.
    static void setTimedHighlight(Objects objects, GlowType type = GLOW_TYPE_GOTO_LABEL, int duration = -1,
                                  const GlowDescriptor& descriptor = {}, double startDelay = 0, bool skippable = false);
    // Darkens and restores.
    static void setColorBlink(Objects clips, double startDelay = 0, bool skippable = false);
    // Also withdraws a highlight that is still waiting to start.
    static void cancelBlink();

    static void setGlow(DisplayObject* object, GlowType type = GLOW_TYPE_NORMAL, const GlowDescriptor& descriptor = {});
    static void removeGlow(DisplayObject* object, GlowType type = GLOW_TYPE_NORMAL,
                           const GlowDescriptor& descriptor = {});
    static void setDownColor(const Objects& clips);
    static void setNormalColor(const Objects& clips);

    static GlowFilter normalGlow() { return {.color = 0xFFFFFF, .blurX = 15, .blurY = 15, .strength = 2}; }
    static GlowFilter highLiteGlow() { return {.color = 0xFFFFFF, .blurX = 12, .blurY = 12, .strength = 20}; }
    static GlowFilter highLiteWhiteBgGlow() { return {.color = 0xFFFD43, .blurX = 12, .blurY = 12, .strength = 20}; }

    static component::SleepableHelper& sleepableHelper();
    static bool isSleeping() { return sleepableHelper().isSleeping(); }
    static void sleep();
    static void wakeup();
    static void destroy() { cancelBlink(); }
};

}  // namespace tidewheel::games::shared
