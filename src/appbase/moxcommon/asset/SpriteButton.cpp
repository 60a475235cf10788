/*
 * Builds a button from a ready bitmap or from one loaded by path, then runs its pressed look. Both
 * ways meet in createButtonImg(), which adds the picture, sets the scaling centre and sends the
 * finishing event. A mouse down leads to rollOver(), a mouse up or roll out to springBack(). The
 * two share _isOver, which makes repeated calls harmless and tells when _previousScale and _tween
 * belong to a press.
 */
#include "appbase/moxcommon/asset/SpriteButton.h"

#include "stage/display/InputEvents.h"

namespace tidewheel::moxcommon {
namespace {

constexpr Frames PRESS_DURATION(6);

}  // namespace

SpriteButton::SpriteButton(const QString& path, bool loadFromExpansion)
    : _loadsPicture(true), _loadFromExpansion(loadFromExpansion) {
    addDependency(make<AssetDependentItem>(IMG, path));
}

SpriteButton::SpriteButton(Ref<Bitmap> picture) : _imgBitmap(std::move(picture)) {}

void SpriteButton::setEnabled(bool enabled) {
    setMouseEnabled(enabled);
    setMouseChildren(enabled);
}

void SpriteButton::onConstructed() {
    Sprite::onConstructed();
    addEventListener(Event::REMOVED_FROM_STAGE, this, &SpriteButton::onRemovedFromStage);
    addEventListener(MouseEvent::MOUSE_DOWN, this, &SpriteButton::onMouseDown);
    addEventListener(MouseEvent::MOUSE_UP, this, &SpriteButton::onMouseUp);
    addEventListener(MouseEvent::ROLL_OUT, this, &SpriteButton::onRollOut);
    addEventListener(MouseEvent::CLICK, this, &SpriteButton::onClick);
    if (_loadsPicture)
        loadDependencies();
    else
        createButtonImg();
}

Ref<AssetDependentBuilder> SpriteButton::createBuilder() const {
    return _loadFromExpansion ? AssetDependent::createBuilder() : make<AssetDependentBuilder>();
}

void SpriteButton::onDependenciesLoaded() {
    _imgBitmap = assetProvider()->getAssetBitmap(IMG);
    createButtonImg();
}

void SpriteButton::createButtonImg() {
    // After a failed load the bitmap is null. The event still goes out, and onMouseDown() then
    // ignores presses, which is why rollOver() can use the bitmap unchecked.
    if (_imgBitmap) {
        addChild(_imgBitmap);
        // An 80 by 40 picture gives the point (40, 20).
        _transformationPoint = {_imgBitmap->width() / 2, _imgBitmap->height() / 2};
    }
    dispatchEvent(Event(AssetDependentEvent::LOAD_FINISHED));
}

void SpriteButton::onMouseDown() {
    if (_imgBitmap)
        rollOver();
}

void SpriteButton::onRemovedFromStage() {
    if (const auto tween = std::exchange(_tween, nullptr))
        tween->kill();
    // With the flag cleared, a later mouse up or roll out returns early from springBack() and does
    // not reach the null _tween.
    _isOver = false;
}

void SpriteButton::rollOver() {
    // A second call during a press must stop here, or the shrunken scale would be saved as the one
    // to return to.
    if (std::exchange(_isOver, true))
        return;
    _imgBitmap->setColorTransform(rollOverColorTransform());
    _previousScale = {scaleX(), scaleY()};
    // A button at scale 2 shrinks to 1.9, since the factor applies to its current scale.
    const QPointF pressed = _previousScale * ZOOM_SCALE_FACTOR;
    _tween = Tween::to(this, PRESS_DURATION).scaleAround(_transformationPoint, pressed.x(), pressed.y());
}

void SpriteButton::springBack() {
    if (!std::exchange(_isOver, false))
        return;
    _imgBitmap->setColorTransform(EMPTY_COLOR_TRANSFORM);
    // A short press can end before its tween does; left running, that tween would work against the
    // one that restores the scale.
    _tween->kill();
    _tween = Tween::to(this, PRESS_DURATION)
                 .scaleAround(_transformationPoint, _previousScale.x(), _previousScale.y())
                 .ease(Ease::OutElastic);
}

}  // namespace tidewheel::moxcommon
