/*
 * Shows one photo in a holder lent to it for the round and judges the taps on it. createAndShow()
 * places the bitmap and opens the photo to taps; a wrong tap greys it, a right one frames it, and
 * both are reported to the level by event. hide() sends away a photo that does not fit, and
 * playPictureFitAnim() celebrates the one that remains and then ends the round. Most methods do
 * nothing while there is no container.
 */
#include "weather/levels/level1/utils/Picture.h"

#include "appbase/component/sleep/ClipSleepUtils.h"
#include "core/core/Random.h"
#include "framework/cubbyhub/SDKUtils.h"
#include "framework/shared/display/FilterBitmapDrawer.h"
#include "framework/shared/display/ScreenShield.h"
#include "framework/shared/events/RetroEvent.h"
#include "framework/shared/loading/GameAssetsProxy.h"
#include "framework/shared/sequence/CueHandlerClip.h"
#include "framework/shared/sound/SoundPlayer.h"
#include "weather/levels/WeatherLevel.h"

namespace tidewheel::games::zumi::weather {

using namespace shared;

namespace {

constexpr double RED = 0.212671;
constexpr double GREEN = 0.71516;
constexpr double BLUE = 0.072169;
// Red, green and blue each get the same weighted sum, which gives grey. The weights add up to 1,
// so white stays white, and the last row leaves alpha alone.
constexpr ColorMatrixFilter BLACK_AND_WHITE{
    {RED, GREEN, BLUE, 0, 0, RED, GREEN, BLUE, 0, 0, RED, GREEN, BLUE, 0, 0, 0, 0, 0, 1, 0}};

// Added to the holder's scale, not multiplied: 1 grows to 1.1.
constexpr QPointF HOVER_GROWTH(0.1, 0.1);

}  // namespace

void Picture::choseCriteria() {
    const QStringList& sky = criteria(CriteriaIndex::Sky);
    // One sky is drawn from those the photo offers, so getCriteria() gives the same answer until
    // the next draw. The list must not be empty.
    _chosenCriteriaA = sky[Random::below(sky.size())];
}

QString Picture::getCriteria(CriteriaIndex index) const {
    // For the other criteria the first value counts, or an empty string if there is none.
    return index == CriteriaIndex::Sky ? _chosenCriteriaA : criteria(index).value(0);
}

void Picture::reset() {
    // The flags are cleared even without a container, so a photo not yet shown can be reset too.
    _hidden = _isValid = false;
    if (!_container)
        return;
    clearFilters();
    _container->gotoAndStop("idle");
    showBorder("normal");
}

void Picture::createAndShow(bool isPhone) {
    const Ref<Clip> placeholder = _container->child("containerPicture")->child("placeholder");
    // The bitmap is fetched once and kept for later rounds; after a failed fetch the next showing
    // tries again.
    if (!_imgBmp)
        fetchBitmap(*placeholder, isPhone);
    if (_imgBmp)
        placeholder->addChild(_imgBmp);
    // Taken before the pointer can enlarge the holder, as this is the size that undoHover()
    // returns to.
    _containerOriginalSize = {_container->scaleX(), _container->scaleY()};
    setUnselected();
    _container->gotoAndPlay("appear");
}

void Picture::fetchBitmap(const Clip& placeholder, bool isPhone) {
    // Only the season and weather are lowered, so "Winter" and "Snow" on a phone give
    // "winter_snow_iPhone" with its capital P.
    const QString id = (_photo.season + '_' + _photo.weather).toLower() + (isPhone ? "_iPhone" : "");
    _imgBmp = GameAssetsProxy::getAssetBitmap(id);
    if (!_imgBmp) {
        cubbyhub::SDKUtils::reportError("[Picture] no picture " + id);
        return;
    }
    // Width and height are set separately, so the picture fills the placeholder whatever its own
    // proportions.
    _imgBmp->setWidth(placeholder.width());
    _imgBmp->setHeight(placeholder.height());
}

void Picture::setUnselected() {
    clearFilters();
    showBorder("normal");
    // A photo that has been sent away keeps refusing taps, even when its look is restored.
    if (!_hidden)
        acceptTaps();
}

void Picture::setInvalid() {
    setBlackAndWhiteFilter();
    refuseTaps();
    // The pointer is still over the photo, and its leaving is no longer heard, so the size has to
    // be restored here.
    undoHover();
}

void Picture::clearFilters() {
    setFilters({});
}

void Picture::setBlackAndWhiteFilter() {
    setFilters({BLACK_AND_WHITE});
}

bool Picture::isGrey() const {
    // The filter itself is the record of a wrong tap; clearFilters() therefore also makes the
    // photo count as not grey.
    return _container && _container->filters() == Filters{BLACK_AND_WHITE};
}

void Picture::setFilters(const Filters& filters) {
    if (!_container)
        return;
    _container->setFilters(filters);
    FilterBitmapDrawer::drawCurrentFilters(_container);
}

void Picture::showBorder(const char* label) {
    if (_container)
        _container->child("frame")->gotoAndStop(label);
}

void Picture::hide() {
    // A second call stops here, so the leaving animation does not start again.
    if (std::exchange(_hidden, true) || !_container)
        return;
    clearFilters();
    _container->gotoAndPlay("pictureNotFit");
    undoHover();  // Or the holder would keep its size for the next photo.
    refuseTaps();
}

void Picture::playPictureFitAnim() {
    ScreenShield::show();
    SoundPlayer::playSFX(GameAssetsProxy::getAssetSound("ZU_G2_L1_goodchoice"), 1);
    // The listener is added before the animation starts and removed after one END, so the round is
    // reported once.
    _container->addEventListener(CueEvent::END, this, &Picture::onFitAnimEnd, {.once = true});
    clearFilters();
    _container->gotoAndPlay("pictureFit");
}

void Picture::onFitAnimEnd() {
    // The level may have gone while the animation ran, and then there is no round to end.
    if (const auto level = WeatherLevel::instance())
        level->roundAttempt(level->checkRoundSuccess(), true);
}

void Picture::disposeBitmapData() {
    refuseTaps();
}

void Picture::acceptTaps() {
    if (!_container)
        return;
    _container->addEventListener(MouseEvent::CLICK, this, &Picture::onClick);
    _container->addEventListener(MouseEvent::MOUSE_OVER, this, &Picture::growUnderPointer);
    _container->addEventListener(MouseEvent::MOUSE_OUT, this, &Picture::undoHover);
}

void Picture::refuseTaps() {
    if (!_container)
        return;
    _container->removeEventListener(MouseEvent::CLICK, this, &Picture::onClick);
    _container->removeEventListener(MouseEvent::MOUSE_OVER, this, &Picture::growUnderPointer);
    _container->removeEventListener(MouseEvent::MOUSE_OUT, this, &Picture::undoHover);
}

void Picture::growUnderPointer() {
    scaleHolderTo(_containerOriginalSize + HOVER_GROWTH);
}

void Picture::undoHover() {
    scaleHolderTo(_containerOriginalSize);
}

void Picture::scaleHolderTo(QPointF scale) {
    // The latest tween is kept so that sleep() can pause it and wakeup() resume it.
    _tween = Tween::to(_container, 1s).scaleX(scale.x()).scaleY(scale.y());
}

void Picture::onClick(const MouseEvent& tap) {
    if (!_isValid) {
        setInvalid();
        dispatchEvent(Event(BAD_ANSWER_EVENT));
        return;
    }
    // The shield goes up before the event below, because the level's handler may lower it again by
    // speaking; raised afterwards, it would block the remaining photos.
    ScreenShield::show();
    clearFilters();
    showBorder("select");
    refuseTaps();
    undoHover();
    dispatchEvent(Event(GOOD_ANSWER_EVENT));
    // This event bubbles from the holder up to the scene, where WeatherLevel listens and puts the
    // sparkle at the tap.
    _container->dispatchEvent(RetroEvent(RetroEvent::GOOD, tap, {.bubbles = true, .cancelable = false}));
}

void Picture::sleep() {
    // The flag pairs the calls: a repeated sleep(), or a wakeup() without one, has no effect.
    if (std::exchange(_isSleep, true))
        return;
    component::ClipSleepUtils::sleepClip(_container);
    SoundPlayer::sleep();
    if (_tween)
        _tween->pause();
}

void Picture::wakeup() {
    if (!std::exchange(_isSleep, false))
        return;
    component::ClipSleepUtils::wakeClip(_container);
    SoundPlayer::wakeup();
    if (_tween)
        _tween->resume();
}

void Picture::destroy() {
    if (_container)
        _container->removeEventListeners(this);
}

}  // namespace tidewheel::games::zumi::weather
