/*
 * Lays the planets out along a curve that sinks towards both sides, keeps those in view on the
 * display list, and hands apps that are not installed to one of two taggers, which sleep and are
 * disposed with the dock.
 */
#include "framework/razover/planet/PlanetDock.h"

#include <numbers>

namespace tidewheel::razover {

// Eases at both ends: progress 0 gives `from`, 0.5 the midpoint and 1 `to`, while 0.25 covers only
// about 15% of the way.
double PlanetDock::cosInterpolation(double from, double to, double progress) {
    return std::lerp(from, to, (1 - std::cos(std::numbers::pi * progress)) / 2);
}

void PlanetDock::onConstructed() {
    BaseDock::onConstructed();
    addSleepable(_freeDecorator);
    addSleepable(_buyNowDecorator);
}

void PlanetDock::invalidateItemRendererLayout(IDockItemRenderer& renderer) {
    // Every renderer starts at the origin, so each is shown once, which makes it load its picture.
    const bool wasInView = viewArea().intersects(renderer.rect());

    const int left = stripLeft() + calculateWidth(renderer.index(), GAP);
    // The distance is a share of the view's width: 0 in the middle, 0.5 at an edge. With a middle
    // at y 100 and a height of 200, an edge planet sits at 150.
    const double fromMiddle = std::abs(left + int(renderer.width() / 2) - int(centerPoint().x())) / viewArea().width();
    const double middleY = cosInterpolation(viewArea().y() + int(centerPoint().y()), viewArea().height(), fromMiddle);
    renderer.setPosition({double(left), middleY - int(renderer.height() / 2)});

    if (wasInView || viewArea().intersects(renderer.rect()))
        view()->addChildAt(renderer.view(), renderer.index());
    else
        view()->removeChild(renderer.view());
}

void PlanetDock::decorateItemRenderer(IDockItemRenderer& renderer) {
    const auto planet = as<PlanetDockItemRendererData>(renderer.data());
    if (planet && !planet->isInstalled)
        (planet->isFree ? _freeDecorator : _buyNowDecorator)->decorate(renderer);
}

void PlanetDock::internalDispose() {
    for (const auto& decorator : {_freeDecorator, _buyNowDecorator}) {
        removeSleepable(decorator);
        decorator->dispose();
    }
}

}  // namespace tidewheel::razover
