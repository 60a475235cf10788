#pragma once

// Puts a reward box for each game on the dashboard, showing what the child has earned at that moment.

#include "framework/razover/ViewDecorator.h"
#include "framework/razover/reward/RewardBox.h"
#include "framework/razover/reward/RewardDashboardParameters.h"

namespace tidewheel::razover {

class RewardBoxDecorator : public ViewDecorator, public moxcommon::IAssetDependentDecorator {
public:
    explicit RewardBoxDecorator(Ref<RewardDashboardParameters> parameters) : _parameters(std::move(parameters)) {}

    void addDependencies(moxcommon::IAssetDependent* view) override;
    // Fades the boxes in.
    void start() override;
    void dispose() override;

protected:
    void decorateView(View& view) override;

private:
    void decodeSomePictures();
    void addBoxes(View& view);
    std::vector<RewardBoxItem> itemsOf(int game) const;
    bool isHighRes() const;

    Ref<RewardDashboardParameters> _parameters;
    std::vector<Ref<RewardBox>> _boxes;
    std::vector<Ref<BitmapData>> _undecoded;
    std::optional<ListenerId> _decoding;
    bool _isStartWanted = false;
};

}  // namespace tidewheel::razover
