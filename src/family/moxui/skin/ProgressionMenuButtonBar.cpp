/*
 * Gives a button bar its makers for the first, middle and last buttons, and lays the buttons out
 * in a row of cells 220 wide. A maker that the host already has is kept. The last button has its
 * own art, but takes its padding and its grey tint from the skin of the others.
 */
#include "family/moxui/skin/ProgressionMenuButtonBar.h"

#include "family/moxui/skin/SkinArt.h"

namespace tidewheel::moxui {
namespace {

using namespace toolkit;

constexpr double COLUMN_WIDTH = 220;
constexpr double BUTTON_HEIGHT = 50;

template <class SkinClass>
void supply(ButtonBar::ButtonFactory& maker) {
    if (maker)
        return;
    maker = [] {
        const Ref<BarButton> button = make<BarButton>();
        button->setSkin<SkinClass>();
        return button;
    };
}

}  // namespace

void ProgressionMenuButtonBar::createChildren() {
    // Filled before the base call below, so that a button built during that call already finds its
    // maker.
    ButtonBar::Makers& makers = host<ButtonBar>()->makers();
    supply<ProgressionMenuBarButtonSkin>(makers.first);
    supply<ProgressionMenuBarButtonSkin>(makers.middle);
    supply<ProgressionMenuLastBarButtonSkin>(makers.last);
    ButtonBarSkin::createChildren();
    _group->setLayout(LineLayout{.direction = Qt::Horizontal, .cellLength = COLUMN_WIDTH});
}

ProgressionMenuBarButtonSkin::ProgressionMenuBarButtonSkin() {
    _upArt = SkinArt::ProgressMenuButtonBarMiddleButtonFXG;
    _downArt = SkinArt::ParentButtonBarMiddleButtonFXG;
    _selectedArt = SkinArt::ProgressMenuButtonBarMiddleButtonSelectedFXG;
    _metrics.padding = {8, 2, 8, 2};
    _metrics.defaultSize = {120, BUTTON_HEIGHT};
}

void ProgressionMenuBarButtonSkin::layOut(QSizeF size) {
    StandardButtonSkin::layOut(size);
    tint(_face, SkinArt::BAR_GREY);
}

// The base constructor has run by now, so its padding stays while the art and the default size are
// replaced. Up and down share one picture.
ProgressionMenuLastBarButtonSkin::ProgressionMenuLastBarButtonSkin() {
    _upArt = _downArt = SkinArt::ProgressMenuButtonBarLastButtonFXG;
    _selectedArt = SkinArt::ProgressMenuButtonBarLastButtonSelectedFXG;
    _metrics.defaultSize = {120, 60};
    setHeight(BUTTON_HEIGHT);
}

}  // namespace tidewheel::moxui
