#pragma once

// Anything in the display tree. Besides the events of the pointer and of the tree (ADDED, REMOVED, ADDED_TO_STAGE,
// REMOVED_FROM_STAGE), it sends a cancelable Event::ENTER_FRAME every frame, on the stage or off it.

#include "core/core/EventDispatcher.h"
#include "stage/display/ColorTransform.h"
#include "stage/display/Filters.h"

#include <QRectF>
#include <QTransform>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

class QPainter;

namespace tidewheel::inline runtime {

class DisplayObjectContainer;
class Stage;

// `Layer` draws the object apart and then blends it whole; `Erase` cuts its shape out of the nearest layer above it.
enum class BlendMode { Normal, Layer, Erase };

class DisplayObject : public virtual EventDispatcher {
public:
    DisplayObject();
    ~DisplayObject() override;

    const QString& name() const { return _name; }
    void setName(const QString& name) {
        _name = name;
        ++_treeShape;
    }
    // Changes whenever any object is named, or gains, loses or reorders children, so that what was found by name holds
    // for as long as it stays the same.
    static std::uint64_t treeShape() { return _treeShape; }
    // The words that it shows, for whoever inspects the screen.
    virtual QString displayText() const { return {}; }

    DisplayObjectContainer* parent() const { return _parent; }
    // Null while it is not on a stage.
    Stage* stage() const;
    // Back to front.
    virtual std::span<const Ref<DisplayObject>> children() const { return {}; }
    // Whether the object is this one or lies below it.
    bool contains(const DisplayObject* object) const;
    // Does nothing without a parent.
    void removeFromParent();

    double x() const { return _position.x(); }
    double y() const { return _position.y(); }
    QPointF position() const { return _position; }
    void setX(double x) { setPosition({x, y()}); }
    void setY(double y) { setPosition({x(), y}); }
    void setPosition(QPointF position);
    double scaleX() const { return _scaleX; }
    double scaleY() const { return _scaleY; }
    void setScaleX(double scale) { move(_scaleX, scale); }
    void setScaleY(double scale) { move(_scaleY, scale); }
    void setScale(double scale);
    // In degrees, clockwise.
    double rotation() const { return _rotation; }
    void setRotation(double degrees) { move(_rotation, degrees); }
    // Into the parent's coordinates. A skew is lost when it is set.
    QTransform matrix() const;
    void setMatrix(const QTransform& matrix);
    // Into the coordinates of the root, which on the stage are the stage's.
    QTransform concatenatedMatrix() const;
    QPointF localToGlobal(QPointF point) const { return concatenatedMatrix().map(point); }
    QPointF globalToLocal(QPointF point) const { return concatenatedMatrix().inverted().map(point); }
    // Where the pointer is, in its own coordinates.
    QPointF mousePosition() const;

    // Of its content and all its children, the invisible ones too, as the parent sees them. Setting them scales.
    virtual double width() const { return boundsUnder(matrix()).width(); }
    virtual double height() const { return boundsUnder(matrix()).height(); }
    virtual void setWidth(double width);
    virtual void setHeight(double height);
    // In the coordinates of `space`; in its own for null.
    QRectF getBounds(const DisplayObject* space = nullptr) const;

    bool visible() const { return _visible; }
    virtual void setVisible(bool visible) { change(_visible, visible); }
    // The same number as the colour transform's alpha multiplier.
    double alpha() const { return _colorTransform.alphaMultiplier; }
    void setAlpha(double alpha) { change(_colorTransform.alphaMultiplier, alpha); }
    const ColorTransform& colorTransform() const { return _colorTransform; }
    void setColorTransform(const ColorTransform& transform) { changeContent(_colorTransform, transform); }
    const Filters& filters() const { return _filters; }
    void setFilters(const Filters& filters) { changeContent(_filters, filters); }
    BlendMode blendMode() const { return _blendMode; }
    void setBlendMode(BlendMode mode) { changeContent(_blendMode, mode); }
    bool cacheAsBitmap() const { return _cacheAsBitmap; }
    void setCacheAsBitmap(bool cached) { changeContent(_cacheAsBitmap, cached); }

    // Only what the mask covers shows and takes taps. The mask itself does not show; one that is in no tree lies in
    // the coordinates of this object's parent.
    DisplayObject* mask() const { return _mask; }
    void setMask(DisplayObject* mask);
    // A cheaper mask: a rectangle in its own coordinates.
    const std::optional<QRectF>& clipRect() const { return _clipRect; }
    void setClipRect(const std::optional<QRectF>& rectangle) { changeContent(_clipRect, rectangle); }

    // Off, presses go through its own content to what lies beneath; its children are another matter.
    bool mouseEnabled() const { return _mouseEnabled; }
    void setMouseEnabled(bool enabled) { _mouseEnabled = enabled; }
    // Whether a point of the stage lies within its bounds or, with `Shape`, on something that it paints.
    enum class HitTest { Bounds, Shape };
    bool hitTestPoint(QPointF stagePoint, HitTest test = HitTest::Bounds) const;
    bool hitTestObject(const DisplayObject& other) const;

protected:
    // What a subclass shows beneath its children, in its own coordinates. It calls contentChanged() after any change.
    virtual QRectF contentBounds() const { return {}; }
    virtual void paint(QPainter&) const {}
    virtual bool hitsContent(QPointF point) const { return contentBounds().contains(point); }
    // Whether paint() gives the same pixels under either matrix, as content that is moved to whole pixels may.
    virtual bool paintsAlike(const QTransform& before, const QTransform& after) const { return before == after; }
    // Where paint() may change pixels under `matrix`, in the coordinates that it leads to.
    virtual QRectF paintedBounds(const QTransform& matrix) const { return matrix.mapRect(contentBounds()); }
    // Does ahead what the first paint() under `matrix`, onto a picture of `pixels`, would do first, such as drawing
    // art into a raster, and gives what holds that work until then; null when there is nothing to do.
    virtual std::shared_ptr<const void> prepareToPaint(const QTransform& /*matrix*/, QSize /*pixels*/) const {
        return nullptr;
    }
    // Whether paint(), at full opacity with `matrix` leading to the pixels of a device of `device` size, gives each of
    // `pixels` an opaque colour of its own, so that nothing painted there before it shows.
    virtual bool paintsOver(const QTransform& /*matrix*/, QSize /*device*/, const QRect& /*pixels*/) const {
        return false;
    }
    void contentChanged();

    // Whether it can be the target of pointer events. Otherwise a press on it is one on its parent.
    virtual bool isInteractive() const { return false; }
    // The root of a tree hears that something in it must be painted again.
    virtual void treeChanged() {}

    void addListener(EventListener listener) override;
    EventDispatcher* eventParent() const override;

private:
    friend class DisplayObjectContainer;
    friend class Graphics;
    friend class Picker;
    friend class Renderer;

    struct Layer;

    template <class T>
    void change(T& property, const T& value) {
        if (std::exchange(property, value) != value)
            placementChanged();
    }

    // A point that moves by less than QPointF tells apart still takes its new place in the matrix.
    template <class T>
    void move(T& property, const T& value) {
        _matrix.reset();
        if (std::exchange(property, value) != value)
            matrixChanged();
    }

    template <class T>
    void changeContent(T& property, const T& value) {
        if (std::exchange(property, value) != value)
            contentChanged();
    }

    void placementChanged();
    void matrixChanged();
    void descendantChanged();
    void reportChange();
    QRectF boundsUnder(const QTransform& transform) const;
    // From the mask's coordinates into this object's.
    QTransform maskMatrix() const;
    void onFrame();

    static inline std::uint64_t _treeShape = 1;

    QString _name;
    DisplayObjectContainer* _parent = nullptr;
    QPointF _position;
    double _scaleX = 1;
    double _scaleY = 1;
    double _rotation = 0;
    // Made when first asked for after a move: painting a frame asks for it several times.
    mutable std::optional<QTransform> _matrix;
    ColorTransform _colorTransform;
    Filters _filters;
    BlendMode _blendMode = BlendMode::Normal;
    Ref<DisplayObject> _mask;
    Weak<DisplayObject> _masked;
    std::optional<QRectF> _clipRect;
    bool _visible = true;
    bool _cacheAsBitmap = false;
    bool _mouseEnabled = true;

    // What it has been told, so that it hears each arrival and departure once.
    bool _knowsStage = false;
    bool _isLeaving = false;

    // The renderer's notes. Areas are in the pixels of the stage's picture.
    QRect _paintedArea;
    QRect _vacatedArea;
    // The matrix that it was last painted with, while it shows.
    std::optional<QTransform> _paintedMatrix;
    bool _hasChanged = true;
    // Whether more than its matrix has changed: it shows other content, or shows or fades, or moves in front.
    bool _hasNewLook = true;
    bool _hasChangedBelow = false;
    mutable std::shared_ptr<Layer> _layer;
};

}  // namespace tidewheel::inline runtime
