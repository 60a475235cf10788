/*
 * Turns a wheel by having a timer advance a step and redraw. Stage events and setVisible() both
 * start and stop it, and the timer pointer doubles as the sign that it is turning.
 */
#include "toolkit/controls/BusyIndicator.h"

#include "toolkit/style/Colors.h"

#include <QPainter>

namespace tidewheel::toolkit {
namespace {

constexpr int SPOKES = 12;

}

BusyIndicator::BusyIndicator() {
    addStyleKind("BusyIndicator");
    addEventListener(Event::ADDED_TO_STAGE, this, &BusyIndicator::startTurning);
    addEventListener(Event::REMOVED_FROM_STAGE, this, &BusyIndicator::stopTurning);
}

BusyIndicator::~BusyIndicator() {
    stopTurning();
}

void BusyIndicator::setVisible(bool visible) {
    // Goes first, because startTurning() reads visible().
    Component::setVisible(visible);
    if (visible)
        startTurning();
    else
        stopTurning();
}

void BusyIndicator::startTurning() {
    if (_timer || !stage() || !visible())
        return;
    _timer = createTimer(int(style(Style::ROTATION_INTERVAL).toNumber(80)));
    _timer->addEventListener(TimerEvent::TIMER, this, [this] {
        _step = (_step + 1) % SPOKES;
        redraw();
    });
    _timer->start();
}

void BusyIndicator::stopTurning() {
    // The member is cleared before the timer stops, so a repeated call finds nothing to do.
    if (const Ref<Timer> timer = std::exchange(_timer, nullptr))
        timer->stop();
}

void BusyIndicator::draw(QPainter& painter) const {
    const double radius = std::min(width(), height()) / 2;
    const QRgb color = style(Style::SYMBOL_COLOR).toColor();
    painter.translate(area().center());
    painter.rotate(_step * 360.0 / SPOKES);
    for (int spoke = 1; spoke <= SPOKES; ++spoke) {
        // Spoke 1 gets about 0.22, spoke 6 gets 0.575 and spoke 12 gets 1. The strongest ends up
        // at the top at step 0 and a quarter turn on at step 3.
        const double strength = std::lerp(0.15, 1.0, double(spoke) / SPOKES);
        painter.rotate(360.0 / SPOKES);
        painter.setPen(QPen(paintColor(color, strength), radius * 0.17, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(0, -radius * 0.52), QPointF(0, -radius * 0.88));
    }
}

}  // namespace tidewheel::toolkit
