/*
 * Brings the interface up on the stage and moves the focus with Tab. start() posts
 * createApplication() for a later turn; completeApplication() then follows from the preloader
 * display's COMPLETE event or, without a display, straight after INIT_COMPLETE. The layers all
 * hang under the one TopLevel, and collectTabStops() walks that tree in child order to find what
 * Tab can reach.
 */
#include "toolkit/Application.h"

#include "core/core/Scheduler.h"
#include "stage/display/Stage.h"
#include "toolkit/PopUpManager.h"

namespace tidewheel::toolkit {
namespace {

constexpr QSizeF REFERENCE_SIZE(1024, 768);

Weak<Application>& topLevelApplication() {
    static Immortal<Weak<Application>> application;
    return *application;
}

void collectTabStops(Component& component, QList<Component*>& stops) {
    if (!component.visible() || !component.enabled())
        return;
    if (component.isFocusable())
        stops << &component;
    // A component closed to the pointer in this way may be a stop itself, but nothing inside it
    // is.
    if (!component.mouseChildren())
        return;
    for (Component* child : component.childComponents())
        collectTabStops(*child, stops);
}

}  // namespace

Ref<Application> Application::topLevel() {
    return topLevelApplication().lock();
}

Application::Application() {
    addStyleKind("Application");
    setSize(REFERENCE_SIZE.width(), REFERENCE_SIZE.height());
    topLevelApplication() = this;
}

TopLevel& TopLevel::instance() {
    static Immortal<Ref<TopLevel>> topLevel(make<TopLevel>());
    return **topLevel;
}

TopLevel::TopLevel() : _popUps(make<Component>()), _banners(make<Component>()) {
    _popUps->setName("popUps");
    _banners->setName("banners");
    addChild(_popUps);
    addChild(_banners);
    // Initialised before it is on the stage, and its two layers with it, so a component added to a
    // layer later is initialised as soon as it is added.
    initialize();
}

void TopLevel::start(Stage& stage, ApplicationSettings settings) {
    _settings = std::move(settings);
    stage.addChild(this);
    stage.addEventListener(KeyboardEvent::KEY_DOWN, this, &TopLevel::onKeyDown);
    // What changed in the course of a frame is laid out before that frame is painted.
    stage.addEventListener(Stage::RENDER, this, &TopLevel::validateNow, {.priority = 1});

    if (_settings->preloader) {
        const Ref<PreloaderDisplay> display = _settings->preloader();
        _preloaderDisplay = as<DisplayObject>(display);
        addChild(_preloaderDisplay);
        display->addEventListener(Event::COMPLETE, this, &TopLevel::completeApplication, {.once = true});
        display->setStageWidth(stage.stageWidth());
        display->setStageHeight(stage.stageHeight());
        display->setPreloader(this);
        display->initialize();
    }
    stage.dispatchEvent(Event(Event::RESIZE));
    stage.dispatchEvent(Event(Event::ACTIVATE));
    Scheduler::post(weakly(this, &TopLevel::createApplication));
}

void TopLevel::createApplication() {
    // Noted before INIT_COMPLETE goes out. A display may answer within that event, which clears
    // _preloaderDisplay; a test of the member afterwards would then complete the application a
    // second time.
    const bool waitsForDisplay = _preloaderDisplay != nullptr;
    _application = _settings->application();
    _application->initialize();
    _application->callLater([this, waitsForDisplay] {
        dispatchEvent(Event(INIT_COMPLETE));
        if (!waitsForDisplay)
            completeApplication();
    });
}

void TopLevel::completeApplication() {
    if (const Ref<DisplayObject> display = std::exchange(_preloaderDisplay, nullptr))
        removeChild(display);
    // Index 0 puts the application beneath the pop-ups and banners, which the constructor added
    // long before.
    addChildAt(_application, 0);
    _application->dispatchEvent(Event(Application::APPLICATION_COMPLETE));
}

int TopLevel::applicationDpi() const {
    const bool hasProvider = _settings && _settings->runtimeDpiProvider;
    return (hasProvider ? _settings->runtimeDpiProvider() : make<RuntimeDpiProvider>())->runtimeDpi();
}

QRectF TopLevel::screen() const {
    return {{}, _application ? _application->size() : REFERENCE_SIZE};
}

void TopLevel::setInputBlocked(bool blocked) {
    // This flag is also what isInputBlocked() reads, and so what makes onKeyDown() ignore Tab.
    setMouseChildren(!blocked);
    if (blocked)
        clearFocus();
}

void TopLevel::onKeyDown(const KeyboardEvent& event) {
    if ((event.key() != Qt::Key_Tab && event.key() != Qt::Key_Backtab) || isInputBlocked())
        return;
    // An open pop-up confines Tab to its own stops; those of the application and of lower pop-ups
    // are out of reach.
    const Ref<Component> popUp = PopUpManager::instance().topmostPopUp();
    QList<Component*> stops;
    collectTabStops(popUp ? *popUp : *this, stops);
    if (stops.isEmpty())
        return;

    if (event.key() == Qt::Key_Backtab || event.modifiers().testFlag(Qt::ShiftModifier))
        std::reverse(stops.begin(), stops.end());
    // With no stop in focus the index is -1, so the first one is chosen, or the last one when
    // going backwards, as the list is then reversed. From the last of three, (2 + 1) % 3 wraps
    // round to 0.
    const qsizetype current = stops.indexOf(as<Component>(stage()->focus()).get());
    stops[(current + 1) % stops.size()]->setFocus();
}

}  // namespace tidewheel::toolkit
