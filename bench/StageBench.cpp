// What a frame of the stage costs at 1024 x 768, with the game's own art and nothing else of the game.

#include "core/core/VirtualClock.h"
#include "core/io/Files.h"
#include "stage/clip/Clip.h"
#include "stage/clip/ClipLibrary.h"
#include "stage/display/Stage.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace tidewheel {
namespace {

// Puts a background and some stickers on the stage, and returns the stickers.
std::vector<Ref<Clip>> buildScene(int spriteCount) {
    // Needs the application object that main makes, and the virtual clock that it installs.
    const auto library = ClipLibrary::load(Files::applicationPath("clips/calendar/scene.clip"));
    Stage::instance().removeChildren();
    Stage::instance().addChild(library.create("CalendarRoom"));
    std::vector<Ref<Clip>> sprites;
    for (int index = 0; index < spriteCount; ++index) {
        sprites.push_back(library.create("Activities1"));
        sprites.back()->gotoAndStop(index + 1);
        // Fills a grid of six columns and five rows: index 13 is in column 1 and row 2, at (260,
        // 380). Thirty stickers fill it exactly; a 31st would lie on the first.
        sprites.back()->setPosition({100.0 + index % 6 * 160, 90.0 + index / 6 % 5 * 145});
        Stage::instance().addChild(sprites.back());
    }
    // Paints the whole scene once here, so that the measured loops meet only later frames.
    Stage::instance().render();
    return sprites;
}

void thirtyMovingSprites(benchmark::State& state) {
    const auto sprites = buildScene(30);
    int frame = 0;
    for ([[maybe_unused]] auto iteration : state) {
        // Turns round every ten frames: frames 0 to 9 move by -3, 10 to 19 by 3, so the stickers
        // are back in place after twenty and never drift off.
        const double step = frame++ / 10 % 2 ? 3 : -3;
        for (const auto& sprite : sprites)
            sprite->setPosition(sprite->position() + QPointF(step, step));
        Stage::instance().render();
    }
}

void stillScene(benchmark::State& state) {
    buildScene(30);
    // The counter adds up over all iterations; it is a total, not a figure for each frame.
    for ([[maybe_unused]] auto iteration : state)
        state.counters["rectangles painted"] += Stage::instance().render().rectCount();
}

BENCHMARK(thirtyMovingSprites)->Unit(benchmark::kMillisecond);
BENCHMARK(stillScene)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tidewheel

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    tidewheel::VirtualClock::install();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
