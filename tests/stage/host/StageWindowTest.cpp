#include "stage/host/StageWindow.h"
#include "support/stage/StageTest.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <map>

namespace tidewheel {
namespace {

class Window : public StageTest {
protected:
    // What the window shows, once it has handled what the system told it.
    static QImage shown(const StageWindow& window) {
        for (int round = 0; round < 5; ++round)
            QCoreApplication::processEvents();
        return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The stage painted afresh in the middle of the window, with bars beside it.
    static QImage expected(QSize window) {
        QImage whole(window, QImage::Format_RGB32);
        whole.fill(0x2B3A55);
        const QImage view = paintedAfresh();
        QPainter(&whole).drawImage((window.width() - view.width()) / 2, (window.height() - view.height()) / 2, view);
        return whole;
    }
};

TEST_F(Window, ShowsThePictureOfPaintingAllWithBarsThroughFramesResizesAndExposures) {
    stage().setScaleMode(StageScaleMode::NoScale);
    // One slides out over the bars and back, one fades, one inside it comes and goes.
    const Ref<Sprite> sliding = box(stage(), {-20, -20, 60, 40}, 0xE02020);
    const Ref<Sprite> fading = box(stage(), {100, 60, 80, 80}, 0x2040E0);
    const Ref<Sprite> inside = box(*fading, {10, 10, 30, 30}, 0x20C040);
    StageWindow window(stage(), {320, 240});
    // The view lies at an odd pixel, as a picture's rows are not laid out in memory.
    window.resize(402, 240);
    window.show();
    const std::map<int, std::function<void()>> happenings{
        {6, [&] { window.resize(300, 300); }},
        {12,
         [&] {
             window.hide();
             window.show();
         }},
        {18, [&] { window.resize(320, 240); }},
    };

    for (int frame = 0; frame < 24; ++frame) {
        sliding->setPosition(sliding->position() + QPointF(frame < 12 ? 31 : -37, 23));
        fading->setAlpha(1 - frame % 5 / 5.0);
        inside->setVisible(frame % 3 != 0);
        if (const auto happening = happenings.find(frame); happening != happenings.end())
            happening->second();
        shown(window);
        frames();

        ASSERT_TRUE(shown(window) == expected(window.size() * window.devicePixelRatio())) << "after frame " << frame;
    }
}

}  // namespace
}  // namespace tidewheel
