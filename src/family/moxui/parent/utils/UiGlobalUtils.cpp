/*
 * Helpers that turn the texts of the shared configuration into launch addresses, and that make,
 * place or check small interface parts. Nothing is stored between calls: the application key, the
 * store and the mother app's address are read from the configuration each time, and the child from
 * the profile model.
 */
#include "family/moxui/parent/utils/UiGlobalUtils.h"

#include "core/core/Text.h"
#include "family/moxui/MoxUi.h"
#include "family/moxui/parent/config/SDKConfigProperty.h"
#include "family/moxui/parent/model/ProfileModel.h"
#include "family/moxui/parent/navigation/ScreenName.h"
#include "toolkit/Application.h"
#include "toolkit/Ui.h"

#include <QRegularExpression>

namespace tidewheel::moxui {

namespace {

constexpr auto WITH_PROFILE = "fromApp={0}&profileId={1}";
constexpr auto WITH_PROFILE_AND_ELEMENT = "fromApp={0}&profileId={1}&elementId={2}";

}  // namespace

QString UiGlobalUtils::formatUriSheme(const QString& uri, int elementId) {
    // The longer template begins with this one, so this single test lets both kinds through; an
    // address with neither comes back unchanged.
    if (!uri.contains(WITH_PROFILE))
        return uri;
    const auto profiles = getProfileModel();
    const auto child = profiles ? profiles->currentProfile() : nullptr;
    // The order of the list is the numbering of the places: key {0}, profile {1}, element {2}.
    // Without a model or a current child the profile is -1.
    QList<Value> values{configText(SDKConfigProperty::APPLICATION_KEY), child ? child->profileId() : -1};
    if (uri.contains(WITH_PROFILE_AND_ELEMENT))
        values.append(elementId);
    return substitute(uri, values);
}

QString UiGlobalUtils::getFormattedMotherAppUrl() {
    // Android matches schemes by case, and its apps declare them in lower case.
    QStringList pieces = configText(SDKConfigProperty::MOTHER_APP_URL).split("://");
    if (SupportedMarkets::isAndroid(currentMarket()) && pieces.size() == 2)
        pieces[0] = pieces[0].toLower();
    return formatUriSheme(pieces.join("://"));
}

QString UiGlobalUtils::currentMarket() {
    return configText(SDKConfigProperty::STORE);
}

Ref<toolkit::Button> UiGlobalUtils::createGuestButton() {
    const Ref<toolkit::Button> button = toolkit::ui::button().style("guestButton");
    button->addEventListener(MouseEvent::CLICK, button.get(), [] { moxUi().showPopup(ScreenName::REGISTER_SCREEN); });
    return button;
}

void UiGlobalUtils::centerPopup(toolkit::Component& popUp) {
    const QRectF screen = toolkit::TopLevel::instance().screen();
    // Brings the pop-up's size up to date before it is read. A pop-up 300 wide on a screen of 800
    // then gets x = 250; one wider than the screen gets a negative x.
    popUp.validateNow();
    popUp.setX((screen.width() - popUp.width()) / 2);
    popUp.setY((screen.height() - popUp.height()) / 2);
}

bool UiGlobalUtils::validateEmail(const QString& text) {
    // A label may itself hold dots, so one label accepts what any number of them would, without nested repetition.
    static const QRegularExpression address(
        QRegularExpression::anchoredPattern(R"([0-9a-zA-Z][-._a-zA-Z0-9]*@[0-9a-zA-Z][-._0-9a-zA-Z]*\.[a-zA-Z]{2,4})"));
    return address.match(text).hasMatch();
}

}  // namespace tidewheel::moxui
