#pragma once

// The base of a game of levels, groups and rounds. It owns the levelling data and passes its changes to the host.
// It must also be an ISDKMultiScreenRunnable.

#include "framework/cubbyhub/SDKBase.h"
#include "framework/cubbyhub/SDKLevellingData.h"

namespace tidewheel::cubbyhub {

class AbstractSDKLevellingGame : public SDKGameBase {
public:
    QString gameType() const final { return LEVELLING_GAME; }
    // With default thresholds, unless the host has set others.
    Ref<SDKLevellingData> getLevellingData() final;

    // For the host, not for game code.
    void setLevellingData(const Value& record);
    void resetLevellingData() { getLevellingData()->reset(); }
    void addRoundFromPlayer(const QString& id, int level, int group, bool success) {
        getLevellingData()->addRound(id, level, group, success);
    }

protected:
    void onConstructed() override;

private:
    Ref<SDKLevellingData> _levellingData;
};

}  // namespace tidewheel::cubbyhub
