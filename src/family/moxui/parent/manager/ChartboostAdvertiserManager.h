#pragma once

// Adverts from the ad network, at most one pending show a location. No error of the network reaches a caller.

#include "appbase/moxcommon/manager/IAdvertiserManager.h"
#include "family/moxui/command/IMoxExecutable.h"

#include <QHash>

namespace tidewheel::moxui {

class ChartboostAdvertiserManager : public moxcommon::IAdvertiserManager {
public:
    void initialize(const QString& appId, const QString& appSignature);
    void startSession();

    // Any of the three may report before it returns.
    void show(const QString& location = {}) override;
    void hide(const QString& location = {}) override;
    void cache(const QString& location = {}) override;

private:
    QHash<QString, Ref<IMoxExecutable>> _pendingShows;
};

}  // namespace tidewheel::moxui
