#include "weather/Start.h"

#include "core/core/ClassRegistry.h"
#include "core/core/Scheduler.h"
#include "core/io/Files.h"
#include "sdk/context/config/SDKPlatformContextConfigFactory.h"
#include "stage/clip/Clip.h"
#include "stage/clip/ClipLibrary.h"
#include "stage/display/EncodedImage.h"
#include "toolkit/picture/ContentCache.h"
#include "weather/WeatherGame.h"
#include "weather/ZumiTidewheel.h"

#include <QFontDatabase>

namespace tidewheel::games::zumi::weather {
namespace {

// A clip file, read when one of its symbols is first wanted.
class LazyLibrary {
public:
    explicit LazyLibrary(const QString& file) : _path(Files::applicationPath(file)) {}

    const ClipLibrary& library() {
        if (!_library)
            _library = ClipLibrary::load(_path);
        return *_library;
    }

private:
    QString _path;
    std::optional<ClipLibrary> _library;
};

// What the first screens show: the blinds that cover loading, and the level selection.
const QStringList FIRST_SYMBOLS{"PreloaderAssets", "LevelScreenAsset"};

// A symbol and the file it is read from.
using Symbols = std::vector<std::pair<QString, std::shared_ptr<LazyLibrary>>>;

// The clips that the game's data and code ask for by name. Gives those of the first screens.
Symbols registerClips() {
    const std::pair<const char*, QStringList> files[] = {
        {"clips/calendar/scene.clip", {"Level3Assets", "Level3Assets_iPhone", "Activities1", "Activities1_iPhone"}},
        {"clips/menu/menu.clip", {"LevelScreenAsset"}},
        {"clips/preloader/preloader.clip", {"PreloaderAssets"}},
    };
    Symbols first;
    for (const auto& [file, symbols] : files) {
        const auto library = std::make_shared<LazyLibrary>(file);
        for (const QString& symbol : symbols) {
            ClassRegistry::add(symbol, [library, symbol] { return library->library().create(symbol); });
            if (FIRST_SYMBOLS.contains(symbol))
                first.emplace_back(symbol, library);
        }
    }
    return first;
}

// The launch picture stays a second, in which the event thread has little to do; after it, the level selection is
// built while the child waits. So in that second the event thread does what the level selection would do first: it
// decodes the still picture at the size of the view, lists the fonts, and parses the first screens' clips and their
// art, each in a turn of its own once the launch picture has been painted.
void readAheadForLevelSelection(Stage& stage, const Symbols& symbols) {
    // Long enough after the first frame for the window to have shown it.
    constexpr double AFTER_FIRST_FRAME = 100;
    std::vector<std::function<void()>> steps{
        [&stage] {
            const Ref<toolkit::ContentRequest> still =
                toolkit::ContentCache::shared().load(WeatherGame::LEVEL_SELECT_SCREEN_STILL);
            if (still->picture())
                still->picture()->prepare(stage.viewSize());
        },
        [] { QFontDatabase::families(); },
    };
    for (const auto& [symbol, library] : symbols) {
        steps.push_back([symbol = symbol, library = library] {
            try {
                library->library().readArt(symbol);
            } catch (const ClipError&) {
                // A faulty file is reported when its symbol is wanted.
            }
        });
    }
    stage.addEventListener(Stage::RENDER, &stage,
                           [&stage, steps] {
                               double due = AFTER_FIRST_FRAME;
                               for (const auto& step : steps)
                                   Scheduler::after(due++, weakly(&stage, step));
                           },
                           {.once = true});
}

}  // namespace

void prepareLaunch(const LaunchOptions& options) {
    // The window opens at the screen's size, which the launch picture fills.
    EncodedImage::decodeAhead(Files::applicationPath(AppSplashScreen::pictureFor(options.locale)),
                              options.screenSize());
}

void startApplication(Stage& stage, const LaunchOptions& options) {
    readAheadForLevelSelection(stage, registerClips());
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
