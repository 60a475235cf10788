/*
 * Builds the spoken sequences of the calendar game, each for a given clip. Fixed lines are named
 * here by their voice ids, while lines about a day, month, weather or season get theirs from the
 * numbered tables in Vocabulary. A word that a table lacks reaches the sequence as an empty id.
 */
#pragma once

// What is said in the calendar game.

#include "weather/WeatherSequenceBuilder.h"
#include "weather/levels/level3/utils/Vocabulary.h"

namespace tidewheel::games::zumi::weather {

class SequenceBuilder_L3 : public WeatherSequenceBuilder {
public:
    static constexpr auto HOLES_CUE = "hlHoles";
    static constexpr auto STICKERS_CUE = "hlDrags";
    static constexpr auto TANGO_CUE = "hlTango";

    // Dragging makes no sound of its own in this game: a sticker says its activity instead.
    static Ref<Sound> getStartDragSFX() { return nullptr; }
    // Null stands for silence, so a caller has to check it before playing, as DropTarget does.
    static Ref<Sound> getDropDragSFX() { return nullptr; }
    static Ref<Sound> getWrongDropDragSFX() { return nullptr; }
    static Ref<Sound> getReturnDragSFX() { return nullptr; }

    SequenceBuilder_L3() {
        // The ids follow no single pattern ("endround_2" but "newround2"), so each is written out
        // in full.
        _endOfRoundKeys = {"ZU_G2_L3_right_1", "ZU_G2_L2_endround_2", "ZU_G2_L2_endround_3"};
        _nextRoundKeys = {"ZU_G2_L3_newround_1", "ZU_G2_L1_newround2", "ZU_G2_L1_newround3"};
    }

    Ref<Sequence> getIntroSequence(Clip* clip) override {
        return say(clip, {{"ZU_G2_L3_intro_1_a"},
                          {"ZU_G2_L3_intro_1_b", HOLES_CUE},
                          {"ZU_G2_L3_intro_1_c", STICKERS_CUE},
                          {"ZU_G2_L3_intro_1_d"},
                          {"ZU_G2_L3_intro_1_e"},
                          {"click_tango", TANGO_CUE}});
    }

    Ref<Sequence> getEndOfLevelSequence(Clip* clip) override { return sayOne(clip, "ZU_G2_L3_end_1"); }

    static Ref<Sequence> getWrongAnswerSequence(Clip* clip) { return sayOne(clip, "ZU_G2_L3_wrong"); }

    static Ref<Sequence> getRoundIntroSequence(Clip* clip, const QString& season) {
        return sayOne(clip, Seasons::getSoundId(season));
    }

    static Ref<Sequence> getCalendarTitleRoSequence(Clip* clip, const QString& month, const QString& season) {
        // July in summer gives "ZU_G2_L3_month4_ro" and then "ZU_G2_L3_season2_ro".
        return say(clip, {Line{Months::getSoundId(month)}, Line{Seasons::getROSoundId(season)}});
    }

    static Ref<Sequence> getNewDayToFillSequence(Clip* clip, const QString& day, const QString& weather) {
        // Tuesday and rainy give "ZU_G2_L3_day_3", since the days count from Sunday, and then
        // "ZU_G2_L3_weather_4".
        return say(clip, {Line{Days::getSoundId(day)}, Line{Weather::getSoundId(weather)}});
    }
};

}  // namespace tidewheel::games::zumi::weather
