/*
 * Holds the ids under which assets are registered and later fetched, so both sides must take them
 * from here.
 */
#pragma once

// The asset ids that the reward dashboard, its decorators and the kids' overlay share.

#include "appbase/moxcommon/asset/AssetDependent.h"

namespace tidewheel::razover {

struct RewardAssetsConst {
    // A prefix: RewardBoxDecorator appends the game's number, so game 2 has gameIcon2.
    static constexpr auto GAME_ICON_ = "gameIcon";
    static constexpr auto BACKGROUND = "background";
    static constexpr auto ASSET_MEDALS = "medalsSmall";
    // Filled in by rewardPicture(): game 2, reward 5 gives Game2_Step5.
    static constexpr auto ASSET_REWARD = "Game{0}_Step{1}";
    static constexpr auto ZAZZ_HOST = "zazz_host";
    static constexpr auto AMBIANCE = "ambiance";
    static constexpr auto REWARD_1 = "rewards_audio_reward_1";
    static constexpr auto REWARD_2 = "rewards_audio_reward_2";
    static constexpr auto REWARD_3 = "rewards_audio_reward_3";
    static constexpr auto WELCOME_FIRSTHASGIFT = "rewards_audio_welcome";
    static constexpr auto WELCOME_FIRSTNOGIFT = "rewards_audio_welcome_nogift";
    static constexpr auto WELCOME_3 = "rewards_audio_welcome_3";
    static constexpr auto FLYING_SAUCER_STEP = "flying_saucer_step";
    static constexpr auto FLYING_SAUCER = "rewards_flying_saucer";

    // The picture of a game's reward; both count from 1.
    static Ref<moxcommon::AssetDependentItem> rewardPicture(int game, int reward) {
        const QString id =
            QString(ASSET_REWARD).replace("{0}", QString::number(game)).replace("{1}", QString::number(reward));
        // The file is named after the id, so a change to the pattern needs the pictures renamed
        // too. RewardBoxDecorator calls this again just for the id.
        return make<moxcommon::AssetDependentItem>(id, "razover/reward/item/" + id + ".png");
    }
};

}  // namespace tidewheel::razover
