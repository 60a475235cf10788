#pragma once

// The desktop window around the stage. It keeps the device's proportions at any size, paints only what has changed,
// straight into the window's own pixels, and tells the application when it is minimised, suspended or closed.

#include "stage/display/Stage.h"
#include "stage/host/Launch.h"

#include <QBackingStore>
#include <QWindow>

namespace tidewheel::inline runtime {

class StageWindow : public QWindow {
public:
    StageWindow(Stage& stage, QSize deviceSize);

protected:
    bool event(QEvent* event) override;
    void exposeEvent(QExposeEvent* event) override;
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
    // Paints the frame's changes, or the whole window where its pixels are new, and tells where, in the window's
    // coordinates.
    QRegion paint();
    QRegion paintAnew();
    // Copies those pixels of the stage's own picture into the window's, which are open for painting.
    void copyToWindow(const QRegion& pixels);
    QRegion toWindow(const QRegion& pixels) const;
    void updateActivation();
    QPointF onStage(QPointF windowPoint) const;
    QImage& windowPart();

    Ref<Stage> _stage;
    Ref<EventDispatcher> _listenerOwner = make<EventDispatcher>();
    QSize _deviceSize;
    // Where the stage's view lies, in the window's pixels.
    QRect _view;
    QBackingStore _store{this};
    // The window's size and density when its pixels were made.
    std::optional<std::pair<QSize, double>> _storeLayout;
    // Whether the stage paints in the window's pixels, or, where those are laid out otherwise or are not one to one
    // with the stage's, in `_picture`, which is copied there.
    bool _paintsInWindow = false;
    QImage _picture;
    // The view's part of the window's pixels, sharing them.
    QImage _windowPart;
    std::optional<double> _firstRefresh;
    // The processor time of this thread when the last frame was painted, in milliseconds.
    double _lastRefreshEnd = 0;
    bool _hasShown = false;
};

// Work that may begin, on other threads, once the toolkit's application is there and before the window is made.
using LaunchPreparation = std::function<void(const LaunchOptions&)>;

// The whole of a windowed program: parses the arguments, prepares, runs the application and returns the exit status.
int runInWindow(int argc, char** argv, const ApplicationStarter& start, const LaunchPreparation& prepare = {});

}  // namespace tidewheel::inline runtime
