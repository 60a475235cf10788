#include "family/moxui/parent/component/SynchBanners.h"

#include "appbase/component/MoxBusyIndicator.h"
#include "family/moxui/MoxUi.h"
#include "toolkit/Application.h"
#include "toolkit/Ui.h"

#include <QPainter>

namespace tidewheel::moxui {

using namespace toolkit;

namespace {

constexpr QRgb WHITE = 0xFFFFFF;
constexpr double CORNER_RADIUS = 15;

template <class T>
T forDevice(T tablet, T phone) {
    return moxUi().isPhone() ? phone : tablet;
}

QPointF centred(QSizeF size, QSizeF area) {
    return {(area.width() - size.width()) / 2, (area.height() - size.height()) / 2};
}

}  // namespace

Banner::Banner(QSizeF size, double opacity) : _label(make<Label>()), _opacity(opacity) {
    setSize(size.width(), size.height());
    _label->setStyle(Style::COLOR, WHITE);
    _label->setStyle(Style::FONT_WEIGHT, "bold");
    addChild(_label);
}

QString Banner::text() const {
    return _label->text();
}

void Banner::setText(const QString& text) {
    _label->setText(text);
}

void Banner::show() {
    setX((MoxUi::REFERENCE_WIDTH - width()) / 2);
    TopLevel::instance().addBanner(this);
}

void Banner::draw(QPainter& painter) const {
    QPainterPath tab;
    tab.addRoundedRect(area().adjusted(0, -CORNER_RADIUS, 0, 0), CORNER_RADIUS, CORNER_RADIUS);
    QPainterPath belowTheEdge;
    belowTheEdge.addRect(area());
    painter.fillPath(tab & belowTheEdge, QColor::fromRgbF(0, 0, 0, float(_opacity)));
}

ApplicationBusyIndicator::ApplicationBusyIndicator() : Banner(forDevice<QSizeF>({500, 40}, {580, 100}), 0.5) {
    setName("busyBanner");
    setText(parentText("app_busy_indicator_label"));
    if (moxUi().isPhone())
        label().setStyle(Style::FONT_SIZE, 36);
    const double side = forDevice(32, 75);
    addChild(ui::create<component::MoxBusyIndicator>().as(_spinner).size(side, side).style(Style::SYMBOL_COLOR, WHITE));
}

void ApplicationBusyIndicator::layOut(QSizeF size) {
    label().place(centred(label().layoutSize(), size));
    const QSizeF spinner = _spinner->layoutSize();
    _spinner->place(QPointF(label().x() - 10 - spinner.width(), centred(spinner, size).y()));
}

OfflineRewardNotification::OfflineRewardNotification() : Banner(forDevice<QSizeF>({560, 80}, {590, 210}), 0.65) {
    setName("offlineRewardNotice");
    // The label sits to the left of the centre, clear of the button, and must still end inside the banner.
    label().setStyle(Style::MAX_WIDTH, width() - 90);
    if (moxUi().isPhone())
        label().setStyle(Style::FONT_SIZE, 32);
    addChild(ui::button()
                 .as(_closeButton)
                 .name("notificationCloseBtn")
                 .style(forDevice("notificationCloseBtn", "notificationCloseBtnPhone"))
                 .onClick(this, &OfflineRewardNotification::removeFromParent));
}

void OfflineRewardNotification::layOut(QSizeF size) {
    label().place(centred(label().layoutSize(), size) + QPointF(-30, 15));
    _closeButton->place(QPointF(size.width() - forDevice(40, 60), 5));
}

}  // namespace tidewheel::moxui
