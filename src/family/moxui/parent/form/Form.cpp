#include "family/moxui/parent/form/Form.h"

#include "appbase/component/MoxBusyIndicator.h"
#include "appbase/component/sleep/SleepableAnimateColor.h"
#include "family/moxui/MoxUi.h"
#include "family/moxui/parent/component/MoxActionBar.h"
#include "family/moxui/parent/manager/style/LocaleStyleManager.h"
#include "family/moxui/parent/utils/GlobalResources.h"
#include "family/moxui/parent/utils/UiGlobalUtils.h"
#include "sdk/context/service/SDKServiceEvents.h"

namespace tidewheel::moxui {

using namespace toolkit;
using sdk::SDKServiceEvent;

Form::Form() : _busyIndicator(ui::create<component::MoxBusyIndicator>().name("busyIndicator").shown(false)) {
    if (onPhone()) {
        const auto flash = make<component::SleepableAnimateColor>();
        flash->setParentSleepableContainer(this);
        _highlight = flash;
    } else {
        _highlight = make<Shake>();
    }
}

void Form::init() {
    follow(SDKServiceEvent::SERVICE_BUSY, &Form::onServiceMark);
    follow(SDKServiceEvent::SERVICE_NOT_BUSY_ANYMORE, &Form::onServiceMark);
    follow(PopupMessageEvent::SHOW_MESSAGE_POPUP, &Form::endRequest);
    _isServiceBusy = false;
    endRequest();
}

void Form::destroy() {
    MoxCommonContext::dispatcher()->removeEventListeners(this);
}

bool Form::onPhone() {
    return moxUi().isPhone();
}

void Form::setFrame(Component* body, Component* back, Component* action) {
    if (onPhone()) {
        if (action)
            action->setStyleName("secondary");
        const auto bar = ui::create<MoxActionBar>(QString(), back, action).as(_title).name("actionBar");
        LocaleStyleManager::styleProfileCreationActionBar(bar);
        const auto page = ui::stack({ui::use(Ref(body)).edges(), ui::use(_busyIndicator).right(0).bottom(0)});
        setContent(ui::column({bar, page.style("page").fillHeight()}).gap(0));
        return;
    }
    const auto heading =
        ui::row({ui::image(GlobalResources::LOGO).size(48, 48),
                 ui::label().as(_title).name("lblTitle").style("heading").fillWidth(), _busyIndicator});
    const auto actions = ui::row({back, ui::spacer(), action}).shown(back || action);
    setContent(ui::column({heading.style("form"), ui::use(Ref(body)).fillHeight(), actions}).style("form"));
}

void Form::setTitle(const QString& title) {
    if (const auto bar = as<MoxActionBar>(_title))
        bar->setTitle(title);
    else
        as<Label>(_title)->setText(title);
}

ui::Element<Button> Form::leaveButton(const QString& name, const QString& labelKey) {
    const auto* style = labelKey == "back" ? "back" : "secondary";
    return ui::button(parentText(labelKey)).name(name).style(style).onClick(this, [this] {
        clearFocus();
        leave();
    });
}

ui::Element<MoxTextInput> Form::field(Ref<MoxTextInput>& member, const QString& name, const QString& promptKey) {
    return ui::create<MoxTextInput>().as(member).name(name).prompt(parentText(promptKey));
}

void Form::chain(const Fields& fields, const std::function<void()>& submit) {
    for (qsizetype next = 1; next < fields.size(); ++next)
        fields[next - 1]->addEventListener(TextInput::ENTER, fields[next], &TextInput::setFocus);
    fields.last()->addEventListener(TextInput::ENTER, this, [submit] { submit(); });
}

void Form::clear(const Fields& fields) {
    for (TextInput* input : fields)
        input->setText({});
}

bool Form::requireFilled(const Fields& fields) {
    if (std::ranges::none_of(fields, [](const TextInput* input) { return input->text().isEmpty(); }))
        return true;
    _highlight->playUnlessPlaying({fields.begin(), fields.end()});
    return false;
}

// A password that is not Unicode has no one form in UTF-8, and so will not do either.
bool Form::acceptNewPassword(const QString& password, const QString& confirmation) {
    const bool isPassword = password.toUcs4().size() >= UiGlobalUtils::MIN_PASSWORD_CHAR && password.isValidUtf16();
    if (isPassword && password == confirmation)
        return true;
    showMessage(parentText(isPassword ? "popup_error_password" : "InvalidPasswordException"));
    return false;
}

void Form::beginRequest() {
    _isRequesting = true;
    updateBusy();
}

void Form::endRequest() {
    _isRequesting = false;
    updateBusy();
}

void Form::onServiceMark(const Event& mark) {
    _isServiceBusy = mark.type() == SDKServiceEvent::SERVICE_BUSY;
    updateBusy();
}

void Form::updateBusy() {
    _busyIndicator->setShown(isBusy());
    showBusy(isBusy());
}

}  // namespace tidewheel::moxui
