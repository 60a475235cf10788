/*
 * Lays a button over some content and, for a guest account, dims and blocks the content and shows
 * the button. refresh() applies the state of the account at that moment; the constructor does not
 * call it and leaves the button hidden.
 */
#include "moxui/parent/form/GuestLock.h"

#include "moxui/parent/center/view/SleepableView.h"
#include "moxui/parent/model/AccountModel.h"
#include "moxui/parent/utils/ParentContext.h"
#include "moxui/parent/utils/UiGlobalUtils.h"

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
    // The button is a sibling of the content, so this does not block it.
    _content->setMouseChildren(!isLocked);
    _button->setShown(isLocked);
}

}  // namespace tidewheel::moxui
