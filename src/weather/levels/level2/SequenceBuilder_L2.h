/*
 * Supplies voice ids to the level as sequences: the intro, the season's message at the start of
 * each round, and the closing line. Some intro lines carry a cue name, by which Level2 knows what
 * to highlight as they are spoken.
 */
#pragma once

// The voices of the dress-up game.

#include "weather/WeatherSequenceBuilder.h"
#include "weather/levels/level2/utils/SeasonManager.h"

#include <QMap>

namespace tidewheel::games::zumi::weather {

class SequenceBuilder_L2 : public WeatherSequenceBuilder {
public:
    // Level2::onIntroCue compares against these same constants, and a cue it does not know
    // highlights nothing.
    static constexpr auto CUE_ALL = "highLiteAll";
    static constexpr auto CUE_CAMERA = "highLiteCamera";
    static constexpr auto CUE_TANGO = "highLiteTango";

    SequenceBuilder_L2() {
        _endOfRoundKeys = {"ZU_G2_L2_endround_1", "ZU_G2_L2_endround_2", "ZU_G2_L2_endround_3"};
        _nextRoundKeys = {"ZU_G2_L2_newround_1", "ZU_G2_L1_newround2", "ZU_G2_L1_newround3"};
    }

    Ref<Sequence> getIntroSequence(Clip* host) override {
        return say(host, {{"ZU_G2_L2_intro_1_a"},
                          {"ZU_G2_L2_intro_1_b", CUE_ALL},
                          {"ZU_G2_L2_intro_1_c", CUE_CAMERA},
                          {"ZU_G2_L2_intro_1_d"},
                          {"click_tango", CUE_TANGO}});
    }

    Ref<Sequence> getEndOfLevelSequence(Clip* host) override { return sayOne(host, "ZU_G2_L2_end_1"); }

    static Ref<Sequence> getSeasonIntroMessage(Clip* host, const QString& season) {
        const QMap<QString, QString> voices{{SeasonManager::SPRING, "ZU_G2_L2_spring"},
                                            {SeasonManager::SUMMER, "ZU_G2_L2_summer"},
                                            {SeasonManager::FALL, "ZU_G2_L2_fall"},
                                            {SeasonManager::WINTER, "ZU_G2_L2_winter"}};
        // An unknown season gives an empty sequence instead of null, so the caller can pass the
        // result straight to its player.
        return voices.contains(season) ? sayOne(host, voices[season]) : make<Sequence>();
    }
};

}  // namespace tidewheel::games::zumi::weather
