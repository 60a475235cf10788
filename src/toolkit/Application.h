#pragma once

// The application, the layers that hold it on the stage, and the order in which it starts:
//
//  1. the preloader display is made, put on the stage and initialised;
//  2. the stage sends a resize, then a first activation;
//  3. on a later turn the application is made and builds its children, off the stage;
//  4. the top level sends INIT_COMPLETE;
//  5. when the display answers with Event::COMPLETE, it is removed and the application is put on the stage;
//  6. the application sends APPLICATION_COMPLETE.

#include "stage/display/InputEvents.h"
#include "toolkit/Group.h"

namespace tidewheel::toolkit {

class Application : public Group {
public:
    static constexpr auto APPLICATION_COMPLETE = "applicationComplete";

    // The application made last; null before there is one.
    static Ref<Application> topLevel();

    Application();
};

// What shows while the application is prepared; a display object that also derives from this.
class PreloaderDisplay : public virtual EventDispatcher {
public:
    // Called in this order, once the display is on the stage. `preloader` will send TopLevel::INIT_COMPLETE.
    virtual void setStageWidth(double width) = 0;
    virtual void setStageHeight(double height) = 0;
    virtual void setPreloader(EventDispatcher* preloader) = 0;
    virtual void initialize() = 0;
};

// Tells the density class of the screen: 160, 240 or 320.
class RuntimeDpiProvider : public Object {
public:
    virtual int runtimeDpi() const { return 160; }
};

enum class AspectRatio { Portrait, Landscape };

// Chooses the path of a launch picture; an empty one for none.
using PictureSource = std::function<QString(AspectRatio aspectRatio, int dpi, double resolution)>;

struct ApplicationSettings {
    std::function<Ref<Application>()> application;
    // Without one the application completes as soon as it is built.
    std::function<Ref<PreloaderDisplay>()> preloader;
    std::function<Ref<RuntimeDpiProvider>()> runtimeDpiProvider;
    PictureSource splashScreenImage;
    std::optional<QString> splashScreenScaleMode;
    std::optional<double> splashScreenMinimumDisplayTime;
};

// The root of the user interface. From the bottom: application, pop-ups, banners, preloader display.
class TopLevel : public Component {
public:
    static constexpr auto INIT_COMPLETE = "initComplete";

    static TopLevel& instance();
    TopLevel();

    void start(Stage& stage, ApplicationSettings settings);
    // None before start().
    const std::optional<ApplicationSettings>& settings() const { return _settings; }
    int applicationDpi() const;
    // The area in which pop-ups are placed: that of the application.
    QRectF screen() const;

    Component& popUpLayer() const { return *_popUps; }
    // A banner lies above every pop-up. Remove it with removeFromParent().
    void addBanner(Component* banner) { _banners->addChild(banner); }

    // While blocked, neither pointer nor keyboard reaches anything, whatever the application's own input flags say.
    bool isInputBlocked() const { return !mouseChildren(); }
    void setInputBlocked(bool blocked);

private:
    void createApplication();
    void completeApplication();
    void onKeyDown(const KeyboardEvent& event);

    std::optional<ApplicationSettings> _settings;
    Ref<DisplayObject> _preloaderDisplay;
    Ref<Application> _application;
    Ref<Component> _popUps;
    Ref<Component> _banners;
};

}  // namespace tidewheel::toolkit
