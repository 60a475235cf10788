#pragma once

// Reads assets out of the game's asset list (docs/game-data.md).

#include "framework/shared/loading/GameAsset.h"

namespace tidewheel::games::shared {

struct GameAssetsUtils {
    static GameAssets getGameAssetsFromXML(const QList<XmlElement>& nodes, bool mandatory = true);
    static GameAssets getGameAssetBundlesFromXML(const QList<XmlElement>& nodes, bool mandatory = true);

    // What the screens' sections hold under "mandatoryAssets" or "optAssets": bundles first, then single assets.
    static GameAssets mandatoryAssetsOf(const QList<XmlElement>& sections);
    static GameAssets optionalAssetsOf(const QList<XmlElement>& sections);
};

}  // namespace tidewheel::games::shared
