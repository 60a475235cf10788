#pragma once

// The application object. It shows the splash while the family layer starts up, and the game from then on.

#include "family/moxui/preloader/MoxSplashScreen.h"
#include "framework/shared/moxworld/QorApplication.h"

namespace tidewheel::games::zumi::weather {

struct Version {
    static constexpr auto VERSION = "1.7.1";
    static constexpr auto REVISION = "33058";
    static constexpr auto BUILD_DATE = "2013-07-08_17-25-30";
};

// The launch picture, in the application's language.
class AppSplashScreen : public moxui::MoxSplashScreen {
public:
    static QString pictureFor(const QString& locale);

protected:
    QString getImageClass(toolkit::AspectRatio aspectRatio, int dpi, double resolution) override;
    void prepareSplashScreen() override;
};

class ZumiTidewheelMain : public shared::QorApplication {
public:
    bool isRelease() const override { return true; }
    bool isAppStore() const override;

protected:
    QString stillImageClass() const override;
    void initializeUi() override;
    void onToggleDebugTool() override;

private:
    void onStartupComplete();
    void onProfileSwitch();
};

class ZumiTidewheel : public ZumiTidewheelMain {
protected:
    void onConstructed() override;
    void stateChanged(const QString& state) override;
};

}  // namespace tidewheel::games::zumi::weather
