/*
 * Shows the launch picture and decides when the preloader may finish. A resize of the stage
 * chooses the picture and lays it out; the first picture also starts the frame listener, whose
 * first awake frame starts the display clock. When the application is built, onInitComplete()
 * either completes at once or leaves a waiting flag, and onFrame() completes once the minimum is
 * over.
 */
#include "family/moxui/preloader/MobileSplashScreen.h"

#include "core/core/Clock.h"
#include "core/core/FrameTicker.h"
#include "stage/display/Stage.h"
#include "toolkit/controls/Image.h"

namespace tidewheel::moxui {

using toolkit::TopLevel;

void MobileSplashScreen::setPreloader(EventDispatcher* preloader) {
    _preloader = preloader;
    preloader->addEventListener(TopLevel::INIT_COMPLETE, this, &MobileSplashScreen::onInitComplete, {.once = true});
}

void MobileSplashScreen::initialize() {
    setName("splash");
    // getImageClass() reads through the settings pointer, so without settings the resize listener
    // that leads there is not added.
    if (TopLevel::instance().settings())
        stage()->addEventListener(Event::RESIZE, this, &MobileSplashScreen::onStageResize);
}

void MobileSplashScreen::sleep() {
    // A second call while already asleep must keep the first moment, or wakeup() would take too
    // little off the display time.
    if (!isSleeping())
        _asleepSince = Clock::now();
    SleepableSprite::sleep();
}

void MobileSplashScreen::wakeup() {
    // Moves the start on by the length of the sleep. With a start at 1000 and sleep from 1400 to
    // 2400, the start becomes 2000, so at 2500 the picture counts as shown for 500. Ask
    // isSleeping() before the base class wakes.
    if (isSleeping() && _displayTimeStart)
        *_displayTimeStart += Clock::now() - _asleepSince;
    SleepableSprite::wakeup();
}

int MobileSplashScreen::currentDisplayTime() const {
    // Also -1 before the first awake frame. As that is below a positive minimum, onInitComplete()
    // then waits.
    return _displayTimeStart && !isSleeping() ? int(Clock::now() - *_displayTimeStart) : -1;
}

QString MobileSplashScreen::getImageClass(toolkit::AspectRatio aspectRatio, int dpi, double resolution) {
    const auto& source = TopLevel::instance().settings()->splashScreenImage;
    _isFromPictureSource = bool(source);
    return source ? source(aspectRatio, dpi, resolution) : QString();
}

void MobileSplashScreen::prepareSplashScreen() {
    const double width = stage()->stageWidth();
    const double height = stage()->stageHeight();
    const auto aspectRatio = width < height ? toolkit::AspectRatio::Portrait : toolkit::AspectRatio::Landscape;
    const QString picture = getImageClass(aspectRatio, TopLevel::instance().applicationDpi(), std::max(width, height));
    // When no picture is named, the one on show stays; when the same one is named again, it is not
    // rebuilt.
    if (picture.isEmpty() || picture == _picture)
        return;

    if (_image) {
        removeChild(_image);
    } else {
        // Read with the first picture only. A later picture for another size or orientation
        // replaces the image, but neither restarts the clock nor adds a second frame listener.
        const auto& settings = *TopLevel::instance().settings();
        _scaleMode = settings.splashScreenScaleMode.value_or(_scaleMode);
        _minimumDisplayTime = settings.splashScreenMinimumDisplayTime.value_or(_minimumDisplayTime);
        _checkWaitTime = _minimumDisplayTime > 0;
        if (_checkWaitTime)
            FrameTicker::instance().addEventListener(Event::ENTER_FRAME, this, &MobileSplashScreen::onFrame);
    }
    _picture = picture;
    _image = make<toolkit::Image>(picture, toolkit::Image::Fill::Stretch);
    _image->setName("launchPicture");
    addChildAt(_image, 0);
}

void MobileSplashScreen::onInitComplete() {
    _isWaiting = _checkWaitTime && currentDisplayTime() < _minimumDisplayTime;
    if (!_isWaiting)
        dispatchComplete();
}

void MobileSplashScreen::dispatchComplete() {
    // Every listener goes before COMPLETE is sent, so no late frame or resize can reach this
    // object. On the stage that includes those which a derived class added with itself as owner.
    if (const auto preloader = _preloader.lock())
        preloader->removeEventListeners(this);
    FrameTicker::instance().removeEventListeners(this);
    stage()->removeEventListeners(this);
    dispatchEvent(Event(Event::COMPLETE));
}

void MobileSplashScreen::onStageResize() {
    prepareSplashScreen();
    if (!_image)
        return;
    // Stage pixels become application units: 1600 pixels at a scale of 2 are 800.
    const QSizeF area = QSizeF(stage()->stageWidth(), stage()->stageHeight()) / TopLevel::instance().scaleX();
    const QSizeF size = scaledPictureSize(area);
    _image->setSize(size.width(), size.height());
    _image->setX((area.width() - size.width()) / 2);
    _image->setY((area.height() - size.height()) / 2);
}

// For a picture of 400 x 200 in an area of 800 x 600, "zoom" gives 1200 x 600 and so an x of -200,
// while "letterbox" gives 800 x 400 and a y of 100. An unknown mode keeps the picture's own size.
QSizeF MobileSplashScreen::scaledPictureSize(QSizeF area) const {
    const QSizeF size = _image->pictureSize();
    if (_scaleMode == "zoom")
        return size.scaled(area, Qt::KeepAspectRatioByExpanding);
    if (_scaleMode == "letterbox")
        return size.scaled(area, Qt::KeepAspectRatio);
    if (_scaleMode == "stretch")
        return area;
    // A picture that was chosen for the screen is shown pixel for pixel.
    return _scaleMode == "none" && _isFromPictureSource ? size / TopLevel::instance().scaleX() : size;
}

void MobileSplashScreen::onFrame() {
    if (!_displayTimeStart && !isSleeping())
        _displayTimeStart = Clock::now();
    // The time reads -1 during sleep, so a wait cannot end before the splash is awake again.
    if (_isWaiting && currentDisplayTime() > _minimumDisplayTime)
        dispatchComplete();
}

}  // namespace tidewheel::moxui
