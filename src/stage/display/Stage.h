#pragma once

// The root of what is shown. A host (the window, the driver or a test) feeds it input and takes its picture.
// It passes on the application's Event::ACTIVATE and DEACTIVATE, and sends Event::RESIZE.

#include "core/core/Scheduler.h"
#include "core/core/World.h"
#include "stage/display/InputEvents.h"
#include "stage/display/Renderer.h"
#include "stage/display/Sprite.h"

#include <QImage>

namespace tidewheel::inline runtime {

// How the 1024 x 768 stage meets a view of another size: stretched, with bars, or by taking the view's size.
enum class StageScaleMode { ExactFit, ShowAll, NoScale };

class Stage : public DisplayObjectContainer {
public:
    // Sent at the end of a frame in which something has changed; the host answers with render().
    static constexpr auto RENDER = "render";
    static constexpr QSize REFERENCE_SIZE{1024, 768};

    static Ref<Stage> makeDefault() { return make<Stage>(); }
    static Stage& instance() { return World::get<Stage>(); }
    Stage();

    double stageWidth() const { return stageSize().width(); }
    double stageHeight() const { return stageSize().height(); }
    QSizeF stageSize() const { return _scaleMode == StageScaleMode::NoScale ? _viewSize : REFERENCE_SIZE; }
    StageScaleMode scaleMode() const { return _scaleMode; }
    void setScaleMode(StageScaleMode mode);
    StageQuality quality() const { return _quality; }
    void setQuality(StageQuality quality);
    double frameRate() const;
    void setFrameRate(double framesPerSecond);

    // Null for none. A press elsewhere, or leaving the stage, takes it away.
    DisplayObject* focus() const { return _focus; }
    void setFocus(DisplayObject* object);
    QPointF pointerPosition() const { return _pointer; }
    // What a press there would be aimed at: the stage itself when nothing else.
    DisplayObject* targetAt(QPointF position);

    // For the host. The view's size is in pixels; all positions are the stage's own.
    QSize viewSize() const { return _viewSize; }
    void setViewSize(QSize pixels);
    QTransform stageToView() const;
    // Brings the picture up to date, and tells which of its pixels were painted.
    QRegion render();
    // The same for a picture of the view's size that the host keeps instead, such as a window's own pixels, which
    // `open` gives. The pixels in `stale` no longer show what was painted there, as none of a new picture do.
    QRegion render(const Renderer::Opening& open, const QRegion& stale);
    const QImage& picture() const { return _picture; }
    // Art that has just come onto the stage: what its first paint would do first is done while nothing else happens
    // before the next frame, in steps that leave room for it. Whatever the frame does not show is let go after it.
    void prepareFirstPaint(const DisplayObject& object);

    void pointerPress(QPointF position);
    void pointerMove(QPointF position);
    void pointerRelease(QPointF position);
    void wheel(QPointF position, double notches);
    // False when a listener prevented the default.
    bool keyDown(int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = {});
    bool keyUp(int key, Qt::KeyboardModifiers modifiers = {});
    void inputMethod(const QString& commit, const QString& preedit = {});

protected:
    void treeChanged() override;

private:
    friend class Sprite;

    struct Drag {
        Weak<Sprite> sprite;
        QPointF offset;
        std::optional<QRectF> limits;
    };

    void onFrame();
    void prepareNext();
    void viewChanged();
    // Moves the pointer, with all that follows from that, and gives what is under it now.
    Ref<DisplayObject> pointAt(QPointF position);
    void hover(DisplayObject* target);
    void moveDragged();
    void send(DisplayObject& target, const char* mouseType, const char* touchType = nullptr) const;
    bool sendKey(const char* type, int key, const QString& text, Qt::KeyboardModifiers modifiers);

    QSize _viewSize = REFERENCE_SIZE;
    StageScaleMode _scaleMode = StageScaleMode::ExactFit;
    StageQuality _quality = StageQuality::High;
    QImage _picture;
    bool _awaitsRender = false;
    std::vector<Weak<const DisplayObject>> _toPrepare;
    Scheduler::TaskId _preparing;
    // What was prepared for the coming frame, and for the one before, which a host that paints late may still use.
    std::vector<std::shared_ptr<const void>> _prepared;
    std::vector<std::shared_ptr<const void>> _preparedEarlier;

    Ref<DisplayObject> _focus;
    QPointF _pointer;
    // The object under the pointer and its ancestors, the deepest first.
    std::vector<Weak<DisplayObject>> _hovered;
    Weak<DisplayObject> _pressed;
    bool _isPressed = false;
    int _touchPointId = 0;
    Drag _drag;
};

}  // namespace tidewheel::inline runtime
