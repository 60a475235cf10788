/*
 * Builds the registration form and sends a new account to the account model once the input passes
 * its checks. The tablet layout adds a confirmation field, and fields() hides that difference from
 * the chaining, clearing and checking code. The outcome arrives through the events followed in
 * init(): a created account leads on to the profile screen, while a sign-in just closes the form.
 */
#include "family/moxui/parent/signin/RegisterScreen.h"

#include "appbase/moxcommon/manager/ITrackingManager.h"
#include "core/system/UrlOpener.h"
#include "family/moxui/MoxUi.h"
#include "family/moxui/parent/config/SDKConfigProperty.h"
#include "family/moxui/parent/manager/style/LocaleStyleManager.h"
#include "family/moxui/parent/model/AccountModel.h"
#include "family/moxui/parent/navigation/ScreenName.h"
#include "family/moxui/parent/utils/GlobalResources.h"
#include "family/moxui/parent/utils/UiGlobalUtils.h"
#include "toolkit/Application.h"
#include "toolkit/controls/Callout.h"

namespace tidewheel::moxui {

using namespace toolkit;
using moxcommon::trackEvent;
using moxcommon::TrackingConst;

namespace {

// The icon has a fixed size and the label takes the remaining width, so the texts of stacked
// benefits start at the same edge.
Ref<Component> benefit(const char* icon, const QString& textKey) {
    return ui::row({ui::image(icon).size(40, 40), ui::label(parentText(textKey)).fillWidth()}).gap(12);
}

}  // namespace

RegisterForm::RegisterForm() {
    field(_email, "tiEmail", "form_email");
    field(_password, "tiPassword", "register_screen_password").password();
    ui::button(parentText("register_screen_register"))
        .as(_register)
        .name("btnRegister")
        .onClick(this, &RegisterForm::submit);
    ui::button(parentText("register_screen_login"))
        .as(_login)
        .name("btnLogin")
        .style("link")
        .onClick(this, &RegisterForm::goToLogin);
    if (onPhone())
        layOutForPhone();
    else
        layOutForTablet();
    // This has to follow the layout, because the tablet layout creates _confirmation; any earlier,
    // fields() would leave it out of the chain.
    chain(fields(), [this] { submit(); });
    setTitle(parentText("register_screen_title"));
}

void RegisterForm::init() {
    Form::init();
    follow(sdk::SDKAccountCreateServiceEvent::ACCOUNT_CREATE_COMPLETED, &RegisterForm::onCreated);
    follow(sdk::SDKAccountAuthenticateServiceEvent::ACCOUNT_AUTHENTICATE_COMPLETED, &RegisterForm::onSignedIn);
}

void RegisterForm::destroy() {
    Form::destroy();
    // Takes in the confirmation where there is one, so neither copy of the password stays in the
    // form.
    clear(fields());
}

void RegisterForm::layOutForTablet() {
    const auto terms =
        ui::create<CalloutButton>(parentText("register_screen_terms")).name("btnTermOfUse").style("link");
    // On a tablet the terms open as a notice inside the callout; the phone layout links to a
    // configured page instead.
    terms->setCalloutContent(
        ui::column({ui::label(parentText("register_screen_terms_notice"))}).padding(16).width(380));
    const auto note = ui::label(parentText("register_screen_note")).name("registerScreenNote").style("note");
    LocaleStyleManager::styleButtonTermOfUse(terms);
    LocaleStyleManager::styleRegisterScreenNote(note);

    const auto reasons = ui::column({
        benefit(GlobalResources::TRACKING_ICON_PHONE, "register_screen_benefit_progress"),
        benefit(GlobalResources::PROFILE_ICON, "register_screen_benefit_children"),
        benefit(GlobalResources::ACCOUNT_ICON, "register_screen_benefit_devices"),
        ui::spacer(),
        ui::row({terms, ui::spacer(), pageLink("btnHelp", "help", SDKConfigProperty::SUPPORT_URL)}),
    });
    // The confirmation field is created while this list is built. From here on fields() returns
    // three fields instead of two.
    const auto inputs = ui::column({
        _email,
        _password,
        field(_confirmation, "tiPassword2", "register_screen_password_again").password(),
        note,
        ui::use(_login).left(0),
    });
    const auto body = ui::row({reasons.style("panel").width(320), inputs.style("form").fillWidth()});
    setFrame(body.gap(24).align(Align::Stretch), leaveButton("btnBack", "back"), _register);
    setWidth(744);
}

void RegisterForm::layOutForPhone() {
    const auto card = ui::column({
        ui::label(parentText("register_screen_desc")),
        _email,
        _password,
        ui::row({_login, ui::spacer(), _register}),
    });
    const auto pages =
        ui::row({pageLink("btnTermOfUse", "register_screen_terms", SDKConfigProperty::TERM_OF_USE_URL),
                 pageLink("btnPrivacy", "register_screen_privacy", SDKConfigProperty::PRIVACY_POLICY_URL)});
    // _register sits in the card on a phone, so it is not handed to the frame as it is on a
    // tablet.
    setFrame(ui::column({card.style("card"), pages.style("form").justify(Align::Center)}),
             leaveButton("btnBack", "back"));
}

ui::Element<Button> RegisterForm::pageLink(const QString& name, const QString& labelKey, const char* configKey) {
    // The address is looked up at the click, not when the button is built, and a click does
    // nothing if it is empty. The lambda keeps the pointer and not a copy of the key, so the key
    // must outlive the button.
    return ui::button(parentText(labelKey)).name(name).style("link").onClick(this, [configKey] {
        if (const QString address = configText(configKey); !address.isEmpty())
            World::get<UrlOpener>().open(address);
    });
}

Form::Fields RegisterForm::fields() const {
    // The password entry to compare with is last in either list, which submit() relies on.
    return _confirmation ? Fields{_email, _password, _confirmation} : Fields{_email, _password};
}

void RegisterForm::submit() {
    // Focus is dropped before any check, so this happens even when the form is busy or the input
    // is refused.
    clearFocus();
    if (isBusy() || !requireFilled(fields()))
        return;
    if (!UiGlobalUtils::validateEmail(_email->text())) {
        showMessage(parentText("popup_error_email"));
        return;
    }
    // On a tablet the last field is the confirmation, so the two entries are compared. On a phone
    // it is _password itself, so the same text is passed twice and cannot differ.
    if (!acceptNewPassword(_password->text(), fields().last()->text()))
        return;
    trackEvent(TrackingConst::REGISTER_SCREEN_TOUCH_NEXT);
    // The request is marked as begun before the model is called, so the form is already waiting
    // when an answer comes.
    beginRequest();
    getAccountModel()->create(_email->text(), _password->text());
}

void RegisterForm::onCreated() {
    leave();
    // The origin passed here is the value that ProfileCreationForm::setOrigin() compares with, and
    // it makes that form treat the child as the first.
    moxUi().showPopup(ScreenName::PROFILE_SCREEN, ScreenData::FROM_REGISTER_SCREEN);
}

void RegisterForm::goToLogin() {
    trackEvent(TrackingConst::REGISTER_SCREEN_TOUCH_LOGIN);
    leave();
    // The login popup is asked for in a later call, after this handler has returned. The lambda
    // captures nothing, so it does not depend on this form still existing.
    TopLevel::instance().callLater([] { moxUi().showPopup(ScreenName::LOGIN_SCREEN); });
}

}  // namespace tidewheel::moxui
