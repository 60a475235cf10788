/*
 * Shows one picture fitted into a fixed area, or a plain coloured rectangle when the picture has
 * no size. setImage() has to come before construction, because the constructor reads the path
 * once. finish() starts the fade, whose end sends FINISHED and then disposes the splash.
 */
#include "appbase/moxcommon/splashscreen/AnimatedSplashScreen.h"

#include "core/core/Log.h"
#include "core/core/Random.h"
#include "stage/tween/Tween.h"
#include "toolkit/Group.h"
#include "toolkit/controls/Image.h"

namespace tidewheel::moxcommon {

using namespace toolkit;

namespace {

constexpr Logger logger("AnimatedSplashScreen");
constexpr Frames FADE(24);
constexpr QSizeF FULL_SIZE(AnimatedSplashScreen::DEFAULT_WIDTH, AnimatedSplashScreen::DEFAULT_HEIGHT);

QString& launchPicture() {
    static QString picture;
    return picture;
}

Ref<Component> createSplash(const QString& picture) {
    if (const auto image = make<Image>(picture); !image->pictureSize().isEmpty()) {
        // Fits the whole picture without distortion: 2048 by 1152 becomes 1024 by 576.
        const QSizeF size = image->pictureSize().scaled(FULL_SIZE, Qt::KeepAspectRatio);
        image->setSize(size.width(), size.height());
        return image;
    }
    const auto plain = make<Group>();
    // The bound is one above 0xFFFFFF, the largest 24-bit colour.
    plain->setStyle(Style::BACKGROUND_COLOR, Random::below(0x1000000));
    plain->setSize(FULL_SIZE.width(), FULL_SIZE.height());
    return plain;
}

}  // namespace

void AnimatedSplashScreen::setImage(const QString& picture) {
    launchPicture() = picture;
}

// _picture is declared before _splash and so is ready for createSplash(). Keeping the path lets
// dispose() release the right cache entry even after another setImage().
AnimatedSplashScreen::AnimatedSplashScreen() : _picture(launchPicture()), _splash(createSplash(_picture)) {
    setName("animatedSplash");
    setSize(DEFAULT_WIDTH, DEFAULT_HEIGHT);
    addChild(_splash);
}

void AnimatedSplashScreen::finish() {
    logger.info("Playing finish anim");
    Tween::to(_splash, FADE).alpha(0).onComplete(this, &AnimatedSplashScreen::onFadedOut);
}

void AnimatedSplashScreen::dispose() {
    if (const auto splash = std::exchange(_splash, nullptr))
        splash->removeFromParent();
    ContentCache::shared().removeCacheEntry(_picture);
}

void AnimatedSplashScreen::onFadedOut() {
    // Sent before dispose(), so listeners run while the faded splash is still a child.
    dispatchEvent(SplashScreenEvent(SplashScreenEvent::FINISHED));
    dispose();
    logger.info("Splash anim finished");
}

}  // namespace tidewheel::moxcommon
