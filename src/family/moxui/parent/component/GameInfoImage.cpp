/*
 * Fits a picture to the control's width inside a scroller, and lets its height run past the
 * visible part. Loading a picture triggers a new layout, which derives the height from the
 * picture's proportions. The tablet variant adjusts the scroller's vertical scale once, and the
 * layout divides that scale out again.
 */
#include "family/moxui/parent/component/GameInfoImage.h"

#include "appbase/common/device/DeviceManager.h"
#include "family/moxui/parent/utils/ParentContext.h"
#include "toolkit/Ui.h"

namespace tidewheel::moxui {

using namespace toolkit;

GameInfoImagePhone::GameInfoImagePhone()
    : _image(ui::image({}, Image::Fill::Stretch).name("gameInfoImage")),
      _scroller(ui::scroller(ui::column({_image}).name("clipGroup"))) {
    addChild(_scroller);
    // The picture's size is empty until it has loaded, and layOut() then leaves the height alone;
    // this brings the layout that sets it.
    _image->addEventListener(Event::COMPLETE, this, &GameInfoImagePhone::invalidateLayout);
}

void GameInfoImagePhone::setSource(const QString& source) {
    _image->setSource(source);
}

void GameInfoImagePhone::layOut(QSizeF size) {
    _scroller->setActualSize(size);
    // The picture keeps its proportions whatever the scroller's scale.
    const QSizeF picture = _image->pictureSize();
    // A picture of 300 by 450 in a control 600 wide should look 900 high; at a vertical scale of
    // 1.5 its height is set to 600.
    if (!picture.isEmpty())
        _image->setHeight(size.width() * picture.height() / picture.width() / _scroller->scaleY());
}

GameInfoImageTablet::GameInfoImageTablet() {
    // Once only, because fitToScreen() multiplies the present scale and divides the present
    // height, so a second run would compound both.
    addEventListener(Event::ADDED_TO_STAGE, this, &GameInfoImageTablet::fitToScreen, {.once = true});
}

void GameInfoImageTablet::fitToScreen() {
    const auto device = MoxCommonContext::retreive<app::common::DeviceManager>(ContextObjects::DEVICE_MANAGER);
    // The shorter side counts as the height, whichever way the device is held. Without a device
    // manager the factor becomes 1 and nothing changes.
    const double screenHeight = device ? std::min(device->screenSize().width, device->screenSize().height) : APP_WIDTH;
    if (screenHeight <= 0)
        return;
    // The larger ratio keeps the factor at 1 or more: sides of 1536 and 384 both give 2, which
    // doubles the scale and halves the height.
    const double factor = std::max(screenHeight / APP_WIDTH, APP_WIDTH / screenHeight);
    scroller().setScaleY(scroller().scaleY() * factor);
    setHeight(height() / factor);
}

}  // namespace tidewheel::moxui
