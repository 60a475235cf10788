/*
 * Keeps one shield for the whole game, made by the first setScreen(), and one rectangle, made by
 * the first show() and reused on later screens. The rectangle stops the clicks it gets and the
 * shield sends its own event instead, so listeners stay valid when the screen changes. The screen
 * is held weakly, and one that has gone counts as no screen.
 */
#include "framework/shared/display/ScreenShield.h"

#include "core/core/Error.h"
#include "core/core/Random.h"
#include "framework/cubbyhub/SDKBase.h"
#include "framework/cubbyhub/SDKUtils.h"
#include "framework/shared/display/Utility.h"
#include "stage/display/InputEvents.h"

namespace tidewheel::games::shared {

using cubbyhub::SDKUtils;

namespace {

struct Shield : EventDispatcher {
    void createRectangle(QPointF topLeft, QSizeF size) {
        rectangle = make<Sprite>();
        rectangle->setName("screenShield");
        // Unseen at alpha 0; debug mode draws it half opaque in a random colour.
        rectangle->graphics().beginFill(QRgb(Random::below(0xFFFFFF)), isDebug ? 0.5 : 0);
        rectangle->graphics().drawRect(topLeft.x(), topLeft.y(), size.width(), size.height());
        rectangle->addEventListener(MouseEvent::CLICK, this, [this](const Event& click) {
            click.stopImmediatePropagation();
            dispatchEvent(Event(ScreenShield::SHIELD_CLICKED));
        });
    }

    Weak<DisplayObjectContainer> container;
    Ref<Sprite> rectangle;
    bool isDebug = false;
};

Immortal<Ref<Shield>> instance;
QPointF topLeft;

// The one gate to the instance. Callers that must not throw check `*instance` before coming here.
Shield& shield() {
    if (!*instance)
        throw Error(
            "You must call ScreenShield.setScreen(this) before using ScreenShield.show() or ScreenShield.hide()");
    return **instance;
}

}  // namespace

void ScreenShield::setScreen(DisplayObjectContainer* container) {
    if (!*instance)
        *instance = make<Shield>();
    // Does not move a raised rectangle. isUp() compares its parent with the new container, so the
    // shield counts as down until show() is called again.
    shield().container = container;
}

bool ScreenShield::isScreenNull() {
    // The order matters: shield() throws while there is no instance.
    return !*instance || shield().container.expired();
}

bool ScreenShield::isUp() {
    return !isScreenNull() && shield().rectangle && shield().container.refersTo(shield().rectangle->parent());
}

void ScreenShield::show() {
    const auto container = shield().container.lock();
    if (!container || isUp())
        return;
    // Measured before the rectangle joins the container, and just once. Later screens get the same
    // rectangle whatever their size.
    if (!shield().rectangle)
        shield().createRectangle(topLeft, container->getBounds().size());
    container->addChild(shield().rectangle);
}

void ScreenShield::hide() {
    if (const auto container = shield().container.lock())
        container->removeChild(shield().rectangle);
}

void ScreenShield::refresh() {
    // Before the first show() there is no rectangle and nothing to bring forward.
    if (shield().rectangle)
        Utility::bringToFront(shield().rectangle);
}

EventDispatcher& ScreenShield::events() {
    return shield();
}

void ScreenShield::move(double x, double y) {
    // Kept outside the shield, so this works before setScreen().
    topLeft = {x, y};
}

void ScreenShield::setDebugMode() {
    // Unlike move(), this has no effect until setScreen() has made the shield.
    if (*instance)
        shield().isDebug = true;
}

void ScreenShield::destroy() {
    const auto game = SDKUtils::base();
    SDKUtils::trace("[ScreenShield] Destroy() " + (game ? game->elementName() : QString()));
    if (!*instance)
        SDKUtils::trace("[ScreenShield] wasn't even instanciated");
}

}  // namespace tidewheel::games::shared
