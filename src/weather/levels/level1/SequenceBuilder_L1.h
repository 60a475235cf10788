/*
 * Supplies the photo game's voice ids to the shared builder. The intro marks three of its lines
 * with cue names, which Level1::onIntroCue() compares to choose what to highlight, so the names
 * here and the branches there must change together. Clues and counts are static, because they
 * depend on nothing but their arguments.
 */
#pragma once

// The voices of the photo game.

#include "weather/WeatherSequenceBuilder.h"

namespace tidewheel::games::zumi::weather {

class SequenceBuilder_L1 : public WeatherSequenceBuilder {
public:
    static constexpr auto CUE_PICTURES = "hltPictures";
    static constexpr auto CUE_MICRO = "hlMicro";
    static constexpr auto CUE_TANGO = "hlTango";

    SequenceBuilder_L1() {
        // The order here is the speaking order; the base class rotates the lists as it uses them.
        _endOfRoundKeys = {"ZU_G2_L1_right_1", "ZU_G2_L1_right_2", "ZU_G2_L1_right_3"};
        _nextRoundKeys = {"ZU_G2_L1_newround1", "ZU_G2_L1_newround2", "ZU_G2_L1_newround3"};
    }

    Ref<Sequence> getIntroSequence(Clip* clip) override {
        return say(clip, {{"ZU_G2_L1_intro_1_a"},
                          {"ZU_G2_L1_intro_1_b"},
                          {"ZU_G2_L1_intro_1_c"},
                          {"ZU_G2_L1_intro_1_d", CUE_PICTURES},
                          {"ZU_G2_L1_intro_1_e", CUE_MICRO},
                          {"click_tango", CUE_TANGO}});
    }

    Ref<Sequence> getEndOfLevelSequence(Clip* clip) override { return sayOne(clip, "ZU_G2_L1_end_1"); }

    // Says how many photos are left to find.
    static Ref<Sequence> getCorrectClue(Clip* clip, int remaining) {
        // Two or more left uses the first id, exactly one the second; the caller does not ask with
        // 0.
        return sayOne(clip, remaining > 1 ? "ZU_G2_L1_picNextClue2" : "ZU_G2_L1_picNextClue");
    }

    static Ref<Sequence> getClueSequence(Clip* clip, const QString& leadIn, const QString& clue) {
        return say(clip, {Line{leadIn}, Line{clue}});
    }
};

}  // namespace tidewheel::games::zumi::weather
