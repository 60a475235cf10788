/*
 * Builds a page with the gateway, the toolkit's versions and a button for each developer action.
 * The actions use no state of the view: they call shared models, managers and services directly.
 * Two of them concern the rate prompt, one to show it and one to count a launch, and both first
 * ask whether the configured store supports it.
 */
#include "family/moxui/debug/DebugToolView.h"

#include "core/system/UrlOpener.h"
#include "family/moxui/MoxUi.h"
#include "family/moxui/command/marketing/RateboxCommands.h"
#include "family/moxui/parent/config/SDKConfigProperty.h"
#include "family/moxui/parent/manager/SynchManager.h"
#include "family/moxui/parent/model/AccountModel.h"
#include "family/moxui/parent/navigation/ScreenName.h"
#include "toolkit/Ui.h"

namespace tidewheel::moxui {

using namespace toolkit;

namespace {

// Carries no query of its own, since one button appends "?subject=" to it.
const QString SUPPORT_MAIL = "mailto:support@example.org";

bool storeHasRatePrompt() {
    return SupportedMarkets::isRateBoxSupported(configText(SDKConfigProperty::STORE));
}

void showRatePrompt() {
    if (storeHasRatePrompt())
        make<MoxMarketingShowRateboxCmd>()->execute(MoxMarketingShowRateboxParameters{.debugShowRateBox = true});
}

void countRateLaunch() {
    try {
        // The store is tested first, so RateBox is not touched where the prompt is unsupported. An
        // Error from it is only logged and does not reach the button's handler.
        if (storeHasRatePrompt() && ane::RateBox::instance().isSupported())
            ane::RateBox::instance().onLaunch();
    } catch (const Error& error) {
        Logger("DebugToolView").debug("Ratebox onLaunch error {0}", error.message());
    }
}

void disposeFamilyLayer() {
    moxUi().disposeMoxUi();
    moxUi().disposeToggleComponents(MoxUi::TOGGLE_COMPONENTS);
}

}  // namespace

DebugToolView::DebugToolView() {
    // The caption is also the control's name, so a new wording changes the name by which the
    // button is found.
    const auto action = [this](const QString& caption, auto function) {
        return ui::button(caption).name(caption).style("secondary").onClick(this, function);
    };
    setTitle("Global Debug toolz");
    showTitleBar();
    // The gateway is read once, as the page is built. The first Qt version is that of the headers
    // at compile time, the second that of the library now loaded, and the two can differ.
    setContent(ui::scroller(
        ui::column(
            {
                ui::label("Platform Gateway:\n" + configText(SDKConfigProperty::GATEWAY)).name("lblGateway"),
                ui::label(QString("Toolkit built on Qt " QT_VERSION_STR ", running on Qt ") + qVersion())
                    .name("lblVersion"),
                ui::tiles(2,
                          {
                              action("Dispose the family layer", [] { disposeFamilyLayer(); }),
                              action("Log out", [] { getAccountModel()->logout(); }),
                              action("Synchronise", [] { getSynchManager()->synch(); }),
                              action("Guest data screen", [] { moxUi().showPopup(ScreenName::SYNCH_SCREEN); }),
                              action("Update notice", [] { moxUi().showPopup(ScreenName::UPDATE_VERSION_POPUP); }),
                              action("Write to support",
                                     [] { World::get<UrlOpener>().open(SUPPORT_MAIL + "?subject=Tidewheel"); }),
                              action("Write without a subject", [] { World::get<UrlOpener>().open(SUPPORT_MAIL); }),
                              action("Show the rate prompt", [] { showRatePrompt(); }),
                              action("Count a launch for it", [] { countRateLaunch(); }),
                          }),
            })
            .style("page")));
}

}  // namespace tidewheel::moxui
