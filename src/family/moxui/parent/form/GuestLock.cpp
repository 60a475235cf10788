#include "family/moxui/parent/form/GuestLock.h"

#include "family/moxui/parent/center/view/SleepableView.h"
#include "family/moxui/parent/model/AccountModel.h"
#include "family/moxui/parent/utils/ParentContext.h"
#include "family/moxui/parent/utils/UiGlobalUtils.h"

namespace tidewheel::moxui {

using namespace toolkit;

GuestLock::GuestLock(Component* content, const QString& labelKey, const QString& buttonStyle)
    : _content(content), _button(UiGlobalUtils::createGuestButton()) {
    _button->setLabel(parentText(labelKey));
    addElement(ui::use(_content).edges());
    addElement(ui::use(_button).name(buttonStyle).style(buttonStyle).center().shown(false));
}

void GuestLock::refresh() {
    const bool isLocked = getAccountModel()->isGuest();
    _content->setAlpha(isLocked ? SleepableView::DISABLED_ALPHA : 1);
    _content->setMouseChildren(!isLocked);
    _button->setShown(isLocked);
}

}  // namespace tidewheel::moxui
