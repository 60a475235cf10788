/*
 * Lays out and paints a bar whose title stays centred however wide the controls at its ends are.
 * Both controls go through replace(), which keeps the slot and the child list in step. The layout
 * places the controls first, since the wider one decides how much room the title gets.
 */
#include "family/moxui/parent/component/MoxActionBar.h"

#include "family/moxui/parent/utils/UiGlobalUtils.h"

#include <QPainter>

namespace tidewheel::moxui {
namespace {

constexpr double MARGIN = 10;

}

MoxActionBar::MoxActionBar(const QString& title, Component* navigationBtn, Component* actionBtn) {
    setSize(1024, 100);
    _title->setName("title");
    _title->setStyleName("moxTitlePhone");
    _title->setMaxDisplayedLines(1);
    addChild(_title);
    setTitle(title);
    setNavigationBtn(navigationBtn);
    setActionBtn(actionBtn);
}

void MoxActionBar::setTitle(const QString& title) {
    _title->setText(UiGlobalUtils::firstLetterToUpperCase(title));
}

void MoxActionBar::setTitleFontSize(int size) {
    if (size > 0)
        _title->setStyle(toolkit::Style::FONT_SIZE, size);
}

void MoxActionBar::replace(Ref<Component>& slot, Component* control) {
    // The local reference keeps the former control alive while it is removed. A null control just
    // empties the slot.
    if (const Ref<Component> former = std::exchange(slot, control))
        former->removeFromParent();
    if (control)
        addChild(control);
}

void MoxActionBar::layOut(QSizeF size) {
    // Centres a control and lifts it by the border's height: one 60 high in a bar of 100 gets 20 -
    // 2 = 18.
    const auto topOf = [&](const Component& control) { return (size.height() - control.height()) / 2 - borderSize; };
    double reserved = 0;
    if (_navigationBtn) {
        _navigationBtn->place(QPointF(MARGIN, topOf(*_navigationBtn)));
        reserved = _navigationBtn->width();
    }
    if (_actionBtn) {
        _actionBtn->place(QPointF(size.width() - _actionBtn->width() - MARGIN, topOf(*_actionBtn)));
        reserved = std::max(reserved, _actionBtn->width());
    }

    // The wider control is reserved on both sides, with a margin before and after it, so that the
    // centred title meets neither. With controls of 80 and 50 in a bar of 1024, the title gets at
    // most 1024 - 2 * (80 + 20) = 824.
    QRectF title({}, _title->preferredSize().boundedTo({size.width() - 2 * (reserved + 2 * MARGIN), size.height()}));
    title.moveCenter(area().center());
    _title->place(title);
}

void MoxActionBar::draw(QPainter& painter) const {
    painter.fillRect(area(), Qt::white);
    // Stopping short of the bottom leaves a strip of the white fill as the border.
    painter.fillRect(area().adjusted(0, 0, 0, -borderSize), QColor(0x0081D4));
}

}  // namespace tidewheel::moxui
