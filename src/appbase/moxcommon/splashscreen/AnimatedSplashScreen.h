#pragma once

// Goes on showing the launch picture inside the application while its start-up runs, and then fades out.

#include "appbase/moxcommon/asset/AssetDependent.h"
#include "toolkit/Component.h"

namespace tidewheel::moxcommon {

class SplashScreenEvent : public EventKind<SplashScreenEvent> {
public:
    static constexpr auto FINISHED = "finished";

    using EventKind::EventKind;
};

class AnimatedSplashScreen : public toolkit::SpriteElement, public IAssetDependent {
public:
    static constexpr double DEFAULT_WIDTH = 1024;
    static constexpr double DEFAULT_HEIGHT = 768;

    // The path of the picture for every later splash. Without one, a splash is one random colour.
    static void setImage(const QString& picture);

    AnimatedSplashScreen();

    // Fades out, sends FINISHED and disposes itself.
    void finish();
    // Releases the picture, which nothing else shows by then.
    void dispose() override;

    // It needs no assets, and loads none.
    void addDependency(Ref<AssetDependentItem>) override {}
    void loadDependencies() override {}
    Ref<AssetDependentBuilder> loadOnDemandAssets(const AssetItems&) override { return nullptr; }
    Ref<IAssetProvider> assetProvider() const override { return nullptr; }

private:
    void onFadedOut();

    QString _picture;
    Ref<toolkit::Component> _splash;
};

}  // namespace tidewheel::moxcommon
