#pragma once

// What shows while the application is prepared: a launch picture scaled to the screen, held for a minimum of awake
// time.

#include "appbase/component/sleep/SleepableSprite.h"
#include "toolkit/Application.h"

namespace tidewheel::toolkit {
class Image;
}

namespace tidewheel::moxui {

class MobileSplashScreen : public component::SleepableSprite, public toolkit::PreloaderDisplay {
public:
    // The stage's own size counts, whatever these say.
    void setStageWidth(double) override {}
    void setStageHeight(double) override {}
    void setPreloader(EventDispatcher* preloader) override;
    void initialize() override;

    // Both stop the display clock while asleep.
    void sleep() override;
    void wakeup() override;

    // The milliseconds that the picture has shown; -1 while the clock is stopped.
    int currentDisplayTime() const;

protected:
    // The path of the picture; empty for none. By default the application's settings choose.
    virtual QString getImageClass(toolkit::AspectRatio aspectRatio, int dpi, double resolution);
    // Chooses and shows the picture, at every resize of the stage.
    virtual void prepareSplashScreen();
    // The path of the picture on show.
    const QString& splashImage() const { return _picture; }

    // The application is built: completes, once the picture has shown for long enough.
    virtual void onInitComplete();
    // Lets the toolkit put the application on the stage.
    virtual void dispatchComplete();

private:
    void onStageResize();
    QSizeF scaledPictureSize(QSizeF area) const;
    void onFrame();

    Weak<EventDispatcher> _preloader;
    QString _picture;
    Ref<toolkit::Image> _image;
    bool _isFromPictureSource = false;
    QString _scaleMode = "none";
    double _minimumDisplayTime = 1000;
    bool _checkWaitTime = false;
    bool _isWaiting = false;
    // Moved on by the time asleep.
    std::optional<double> _displayTimeStart;
    double _asleepSince = 0;
};

// The application is laid out for one density, whatever the screen's.
class MoxRuntimeDPIProvider : public toolkit::RuntimeDpiProvider {
public:
    int runtimeDpi() const override { return 160; }
};

}  // namespace tidewheel::moxui
