#include "weather/Start.h"

#include "core/core/ClassRegistry.h"
#include "core/io/Files.h"
#include "sdk/context/config/SDKPlatformContextConfigFactory.h"
#include "stage/clip/Clip.h"
#include "stage/clip/ClipLibrary.h"
#include "weather/ZumiTidewheel.h"

namespace tidewheel::games::zumi::weather {
namespace {

// The clips that the game's data and code ask for by name. A file is read when one of its symbols is first wanted.
void registerClips() {
    const std::pair<const char*, QStringList> files[] = {
        {"clips/calendar/scene.clip", {"Level3Assets", "Level3Assets_iPhone", "Activities1", "Activities1_iPhone"}},
        {"clips/menu/menu.clip", {"LevelScreenAsset"}},
        {"clips/preloader/preloader.clip", {"PreloaderAssets"}},
    };
    for (const auto& [file, symbols] : files) {
        const auto library = std::make_shared<std::optional<ClipLibrary>>();
        for (const QString& symbol : symbols) {
            ClassRegistry::add(symbol, [library, symbol, path = Files::applicationPath(file)] {
                if (!*library)
                    *library = ClipLibrary::load(path);
                return (*library)->create(symbol);
            });
        }
    }
}

}  // namespace

void startApplication(Stage& stage, const LaunchOptions& options) {
    registerClips();
    platform::sdk::SDKPlatformContextConfigFactory::gatewayOverride = options.gateway;
    toolkit::TopLevel::instance().start(stage,
                                        {
                                            .application = [] { return make<ZumiTidewheel>(); },
                                            .preloader = [] { return make<AppSplashScreen>(); },
                                            .runtimeDpiProvider = [] { return make<moxui::MoxRuntimeDPIProvider>(); },
                                            .splashScreenScaleMode = "stretch",
                                        });
}

}  // namespace tidewheel::games::zumi::weather
