/*
 * Runs forms with one input field, from the question to the event that reports success. The base
 * builds the form, sends both OK and Enter to the subclass's submit(), and closes when the
 * completion event arrives on the bus. Subclasses pass the texts and that event's type to the
 * constructor and hand the typed text to the account model in submit(). The field is emptied both
 * on opening and on leaving.
 */
#include "family/moxui/parent/popup/PasswordPopups.h"

#include "appbase/moxcommon/manager/ITrackingManager.h"
#include "appbase/moxcommon/manager/TrackingConst.h"
#include "family/moxui/parent/event/ParentEvents.h"
#include "family/moxui/parent/model/AccountModel.h"
#include "family/moxui/parent/utils/ParentContext.h"
#include "family/moxui/parent/utils/UiGlobalUtils.h"
#include "sdk/context/service/account/SDKAccountEvents.h"
#include "toolkit/Ui.h"

namespace tidewheel::moxui {

using namespace toolkit;

template <class Base>
OneFieldPopup<Base>::OneFieldPopup(const QString& question, const QString& prompt, QString completionType)
    : _completionType(std::move(completionType)) {
    const auto input =
        ui::create<MoxTextInput>().as(_field).prompt(prompt).on(TextInput::ENTER, this, &OneFieldPopup::submit);
    const auto buttons =
        ui::row({
                    ui::button(parentText("cancel"))
                        .name("btnCancel")
                        .style("answer secondary")
                        .onClick(this, [this] { this->close(); }),
                    ui::button(parentText("ok")).name("btnOk").style("answer").onClick(this, &OneFieldPopup::submit),
                })
            .style("actions")
            .justify(Align::End);
    // A sheet is wide and low.
    const auto controls = Base::ON_PHONE ? ui::row({input.fillWidth(), buttons}) : ui::column({input, buttons});

    this->setStyleName("dialog fieldPopup");
    this->setContent(
        ui::column({ui::label(question).name("lblText"), controls.style("form")}).style("form").justify(Align::Center));
}

template <class Base>
void OneFieldPopup<Base>::init() {
    Base::init();
    MoxCommonContext::dispatcher()->addEventListener(_completionType, this, &OneFieldPopup::onCompleted);
    // The order matters: Base::init() clears the focus, so the field can take it only after that
    // call.
    _field->setText({});
    _field->setFocus();
}

template <class Base>
void OneFieldPopup<Base>::destroy() {
    // Base::destroy() removes just its own busy listeners, so the completion listener has to be
    // taken off here. Otherwise a form no longer shown would still react to the event.
    MoxCommonContext::dispatcher()->removeEventListener(_completionType, this, &OneFieldPopup::onCompleted);
    _field->setText({});
    Base::destroy();
}

template <class Base>
AccountValidatePasswordPopup<Base>::AccountValidatePasswordPopup()
    : OneFieldPopup<Base>(parentText("validate_password_question"), parentText("validate_password_prompt"),
                          AccountEvent::ACCOUNT_PASSWORD_VALIDATED) {
    this->field().setName("tiPassword");
    this->field().setDisplayAsPassword(true);
}

template <class Base>
void AccountValidatePasswordPopup<Base>::submit() {
    // A second OK or Enter while a validation is running is ignored, so one request is under way
    // at a time.
    if (!getAccountModel()->isValidatingPassword())
        getAccountModel()->validatePassword(this->field().text());
}

template <class Base>
void AccountValidatePasswordPopup<Base>::destroy() {
    // This also runs after a successful validation, because that closes the form too, so
    // cancelling has to be harmless when nothing is pending.
    getAccountModel()->cancelPasswordValidation();
    OneFieldPopup<Base>::destroy();
}

void AccountValidatePasswordPopupTablet::updatePopUpPosition() {
    // The base call must come first, as it sets y afresh: a centred y of 200 becomes 140. Without
    // it, each call would move the box up another 60.
    AccountValidatePasswordPopup::updatePopUpPosition();
    setY(y() - 60);
}

// _flash can be given the field here because the base constructor, which creates the field, has
// finished before the members are initialised.
AccountForgetPasswordPopupPhone::AccountForgetPasswordPopupPhone()
    : OneFieldPopup(parentText("forget_password_question"), parentText("forget_password_prompt"),
                    platform::sdk::SDKAccountResetPasswordServiceEvent::ACCOUNT_RESET_PASSWORD_COMPLETED),
      _flash(make<component::SleepableAnimateColor>(&field())) {
    field().setName("tiEmail");
    _flash->setParentSleepableContainer(this);
}

void AccountForgetPasswordPopupPhone::submit() {
    const QString email = field().text();
    // An empty field only flashes, and a malformed address brings up a message; in both cases the
    // form stays open for another try. A valid address starts the request, and the form then waits
    // for the completion event to close it.
    if (email.isEmpty()) {
        _flash->playUnlessPlaying();
    } else if (!UiGlobalUtils::validateEmail(email)) {
        showMessage(parentText("popup_error_email"));
    } else {
        // Only the event's constant is passed to tracking, not the address.
        moxcommon::trackEvent(moxcommon::TrackingConst::LOGIN_SCREEN_TOUCH_FORGOT_PWD);
        getAccountModel()->resetPassword(email);
    }
}

template class OneFieldPopup<ParentPopupTablet>;
template class OneFieldPopup<ParentPopupPhone>;
template class AccountValidatePasswordPopup<ParentPopupTablet>;
template class AccountValidatePasswordPopup<ParentPopupPhone>;

}  // namespace tidewheel::moxui
