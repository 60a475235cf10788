/*
 * Builds pop-ups made of one text above a row of buttons, for both the tablet and the phone base.
 * The shared base lays out the label and whatever buttons a subclass passes to addContent() from
 * its constructor; each button's handler then closes the pop-up, after sending the answer if a
 * question was asked.
 */
#include "family/moxui/parent/popup/MessagePopups.h"

#include "family/moxui/parent/event/ParentEvents.h"
#include "family/moxui/parent/utils/ParentContext.h"

namespace tidewheel::moxui {

using namespace toolkit;

template <class Base>
TextPopup<Base>::TextPopup() {
    this->setStyleName("dialog messagePopup");
}

// Subclass constructors may call this because _label is created with the base, before their bodies
// run.
template <class Base>
void TextPopup<Base>::addContent(const ui::Children& buttons) {
    this->setContent(
        ui::column(
            {
                ui::use(_label).name("lblText").style("centered").style(Style::VERTICAL_ALIGN, "middle").fillHeight(),
                ui::row(buttons).style("actions").justify(Align::Center),
            })
            .style("form"));
}

template <class Base>
MessagePopup<Base>::MessagePopup() {
    this->addContent(
        {ui::button(parentText("ok")).name("btnOk").style("answer").onClick(this, [this] { this->close(); })});
}

template <class Base>
ConfirmationMessagePopup<Base>::ConfirmationMessagePopup() {
    this->addContent({
        ui::button(parentText("no"))
            .name("btnCancel")
            .style("answer secondary")
            .onClick(this, [this] { answer(false); }),
        ui::button(parentText("yes")).name("btnConfirm").style("answer").onClick(this, [this] { answer(true); }),
    });
}

template <class Base>
void ConfirmationMessagePopup<Base>::answer(bool confirmed) {
    // The answer goes out first, so whatever close() sets off comes after it.
    MoxCommonContext::dispatch(PopupMessageEvent::confirmResult(confirmed));
    this->close();
}

// The template bodies are in this source file, so a further Base needs its own instantiation here
// to link.
template class MessagePopup<ParentPopupTablet>;
template class MessagePopup<ParentPopupPhone>;
template class ConfirmationMessagePopup<ParentPopupTablet>;
template class ConfirmationMessagePopup<ParentPopupPhone>;

}  // namespace tidewheel::moxui
