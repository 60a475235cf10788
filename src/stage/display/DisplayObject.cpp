/*
 * Places an object in its parent, measures it and reports its changes. contentChanged() calls
 * placementChanged(), which calls matrixChanged(), so each marks what the next one marks and more.
 * They end in reportChange(), which climbs through descendantChanged() in each ancestor until the
 * root gets treeChanged(). Matrices are combined upwards too: concatenatedMatrix() multiplies from
 * the object to its root, and bounds, masks and hit tests build on it or on matrix().
 */
#include "stage/display/DisplayObject.h"

#include "core/core/FrameTicker.h"
#include "stage/display/Picker.h"
#include "stage/display/Stage.h"

#include <QtMath>

namespace tidewheel::inline runtime {

DisplayObject::DisplayObject() = default;
DisplayObject::~DisplayObject() = default;

Stage* DisplayObject::stage() const {
    return _parent ? _parent->stage() : dynamic_cast<Stage*>(const_cast<DisplayObject*>(this));
}

bool DisplayObject::contains(const DisplayObject* object) const {
    while (object && object != this)
        object = object->_parent;
    return object != nullptr;
}

void DisplayObject::removeFromParent() {
    if (_parent)
        _parent->removeChild(this);
}

void DisplayObject::setPosition(QPointF position) {
    // A NaN or infinite coordinate leaves the old position standing.
    if (std::isfinite(position.x()) && std::isfinite(position.y()))
        move(_position, position);
}

void DisplayObject::setScale(double scale) {
    setScaleX(scale);
    setScaleY(scale);
}

QTransform DisplayObject::matrix() const {
    // Points are scaled first, then rotated, then moved: with a scale of 2, a rotation of 90 and a
    // position of (10, 0), the point (1, 0) lands on (10, 2).
    if (!_matrix)
        _matrix = QTransform::fromTranslate(x(), y()).rotate(_rotation).scale(_scaleX, _scaleY);
    return *_matrix;
}

void DisplayObject::setMatrix(const QTransform& matrix) {
    setPosition({matrix.dx(), matrix.dy()});
    setRotation(qRadiansToDegrees(std::atan2(matrix.m12(), matrix.m11())));
    setScaleX(std::hypot(matrix.m11(), matrix.m12()));
    // A mirrored matrix has a negative determinant, and the flip goes to scaleY alone: one that
    // negates x comes back as a rotation of 180 with a scaleY of -1.
    setScaleY(std::copysign(std::hypot(matrix.m21(), matrix.m22()), matrix.determinant()));
}

QTransform DisplayObject::concatenatedMatrix() const {
    return _parent ? matrix() * _parent->concatenatedMatrix() : matrix();
}

QPointF DisplayObject::mousePosition() const {
    return globalToLocal((stage() ? *stage() : Stage::instance()).pointerPosition());
}

void DisplayObject::setWidth(double width) {
    if (const double natural = getBounds().width(); natural > 0)
        setScaleX(width / natural);
}

void DisplayObject::setHeight(double height) {
    if (const double natural = getBounds().height(); natural > 0)
        setScaleY(height / natural);
}

QRectF DisplayObject::getBounds(const DisplayObject* space) const {
    if (!space || space == this)
        return boundsUnder({});
    return boundsUnder(space == _parent ? matrix() : concatenatedMatrix() * space->concatenatedMatrix().inverted());
}

QRectF DisplayObject::boundsUnder(const QTransform& transform) const {
    const QRectF content = contentBounds();
    QRectF bounds = content.isNull() ? QRectF() : transform.mapRect(content);
    // Each descendant is mapped straight into the target space, which under rotation can give a
    // tighter box than mapping the box of a whole subtree.
    for (const Ref<DisplayObject>& child : children())
        bounds |= child->boundsUnder(child->matrix() * transform);
    return _clipRect ? bounds & transform.mapRect(*_clipRect) : bounds;
}

void DisplayObject::setMask(DisplayObject* mask) {
    if (mask == _mask)
        return;
    if (const Ref<DisplayObject> former = std::exchange(_mask, mask)) {
        former->_masked.reset();
        former->placementChanged();
    }
    if (mask) {
        // A mask serves one object at a time. The other's setMask(nullptr) clears mask->_masked,
        // so this has to run before the new link is set.
        if (const Ref<DisplayObject> other = mask->_masked.lock())
            other->setMask(nullptr);
        mask->_masked = this;
        mask->placementChanged();
    }
    contentChanged();
}

QTransform DisplayObject::maskMatrix() const {
    if (_mask->_parent == this)
        return _mask->matrix();
    // Both matrices lead into the same parent's coordinates here, so the ancestors need no part in
    // it.
    if (!_mask->_parent || _mask->_parent == _parent)
        return _mask->matrix() * matrix().inverted();
    return _mask->concatenatedMatrix() * concatenatedMatrix().inverted();
}

bool DisplayObject::hitTestPoint(QPointF stagePoint, HitTest test) const {
    if (test == HitTest::Bounds)
        return boundsUnder(concatenatedMatrix()).contains(stagePoint);
    return Picker::covers(*this, globalToLocal(stagePoint));
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    return boundsUnder(concatenatedMatrix()).intersects(other.boundsUnder(other.concatenatedMatrix()));
}

void DisplayObject::contentChanged() {
    _layer.reset();
    placementChanged();
}

void DisplayObject::placementChanged() {
    _hasNewLook = true;
    matrixChanged();
}

void DisplayObject::matrixChanged() {
    _hasChanged = true;
    reportChange();
}

void DisplayObject::descendantChanged() {
    _hasChangedBelow = true;
    _layer.reset();
    reportChange();
}

void DisplayObject::reportChange() {
    // A mask at or above the object that it masks is left out: contentChanged() there would climb
    // back to this object and recurse without end.
    if (const Ref<DisplayObject> masked = _masked.lock(); masked && !contains(masked))
        masked->contentChanged();
    if (_parent)
        _parent->descendantChanged();
    else
        treeChanged();
}

void DisplayObject::addListener(EventListener listener) {
    // The ticker calls onFrame() until a frame finds no ENTER_FRAME listener left; onFrame() then
    // takes itself off.
    if (listener.id.type == Event::ENTER_FRAME)
        FrameTicker::instance().addEventListener(Event::ENTER_FRAME, this, &DisplayObject::onFrame);
    EventDispatcher::addListener(std::move(listener));
}

void DisplayObject::onFrame() {
    if (hasEventListener(Event::ENTER_FRAME))
        dispatchEvent(Event(Event::ENTER_FRAME, {.cancelable = true}));
    else
        FrameTicker::instance().removeEventListener(Event::ENTER_FRAME, this, &DisplayObject::onFrame);
}

EventDispatcher* DisplayObject::eventParent() const {
    return _parent;
}

}  // namespace tidewheel::inline runtime
