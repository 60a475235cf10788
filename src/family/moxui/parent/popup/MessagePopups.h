#pragma once

// The pop-ups that tell the parent something or ask a yes-or-no question. `Base` is ParentPopupTablet or
// ParentPopupPhone. They never follow the busy state.

#include "family/moxui/parent/popup/ParentPopup.h"
#include "toolkit/Ui.h"

namespace tidewheel::moxui {

template <class Base>
class TextPopup : public Base, public IMessagePopup {
public:
    void setText(const QString& text) override { _label->setText(text); }
    void init() override {}
    void destroy() override { setText({}); }

protected:
    explicit TextPopup();

    void addContent(const toolkit::ui::Children& buttons);

private:
    Ref<toolkit::Label> _label = make<toolkit::Label>();
};

template <class Base>
class MessagePopup : public TextPopup<Base> {
public:
    MessagePopup();
};

// Sends PopupMessageEvent::CONFIRM_RESULT_MESSAGE_POPUP on the bus, then closes. The back key gives no answer.
template <class Base>
class ConfirmationMessagePopup : public TextPopup<Base> {
public:
    ConfirmationMessagePopup();

private:
    void answer(bool confirmed);
};

using MessagePopupTablet = MessagePopup<ParentPopupTablet>;
class MessagePopupPhone : public MessagePopup<ParentPopupPhone>, public IRemovablePopup {};
using ConfirmationMessagePopupTablet = ConfirmationMessagePopup<ParentPopupTablet>;
using ConfirmationMessagePopupPhone = ConfirmationMessagePopup<ParentPopupPhone>;

}  // namespace tidewheel::moxui
