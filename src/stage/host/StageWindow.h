#pragma once

// The desktop window around the stage. It keeps the device's proportions at any size, paints only what has changed,
// and tells the application when it is minimised, suspended or closed.

#include "stage/display/Stage.h"
#include "stage/host/Launch.h"

#include <QRasterWindow>

namespace tidewheel::inline runtime {

class StageWindow : public QRasterWindow {
public:
    StageWindow(Stage& stage, QSize deviceSize);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void fitView();
    void refresh();
    void updateActivation();
    QPointF onStage(QPointF windowPoint) const;

    Ref<Stage> _stage;
    Ref<EventDispatcher> _listenerOwner = make<EventDispatcher>();
    QSize _deviceSize;
    // Where the stage's picture lies, in the window's pixels.
    QRect _view;
    std::optional<double> _firstRefresh;
    // The processor time of this thread when the last frame was painted, in milliseconds.
    double _lastRefreshEnd = 0;
    bool _hasShown = false;
};

// Work that may begin, on other threads, before the window's toolkit has started.
using LaunchPreparation = std::function<void(const LaunchOptions&)>;

// The whole of a windowed program: parses the arguments, prepares, runs the application and returns the exit status.
int runInWindow(int argc, char** argv, const ApplicationStarter& start, const LaunchPreparation& prepare = {});

}  // namespace tidewheel::inline runtime
