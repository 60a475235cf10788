/*
 * Combines the profile button, a nested navigator for the progress views, and the recommendations,
 * which differ between guests and signed-in parents. Both forms of the recommendations are built
 * once, and the view's state decides which is included. init() attaches the listeners and starts
 * the nested parts, after which account and recommendation events lead to showRecommendations().
 * destroy() undoes this, and sleep and wake-up are passed on to the nested progress view.
 */
#include "family/moxui/parent/center/view/tablet/UserTrackingViewTablet.h"

#include "appbase/moxcommon/manager/ITrackingManager.h"
#include "family/moxui/parent/center/CenterParts.h"
#include "family/moxui/parent/center/view/tablet/TrackingViews.h"
#include "family/moxui/parent/manager/SynchManager.h"
#include "family/moxui/parent/model/AccountModel.h"
#include "family/moxui/parent/model/RecommendedModel.h"
#include "family/moxui/parent/renderer/RecommendedRenderers.h"
#include "family/moxui/parent/utils/DateUtils.h"
#include "family/moxui/parent/utils/UiGlobalUtils.h"

namespace tidewheel::moxui {
namespace {

using namespace toolkit;

// States of the view; the parts marked with includeIn() belong to one or the other, and
// showRecommendations() switches between them.
constexpr auto GUEST = "guest";
constexpr auto SIGNED_IN = "signedIn";
// Shared by the profile card and the app link below it, so that the two rows line up.
constexpr double SIDE_WIDTH = 200;

}  // namespace

void UserTrackingViewTablet::createChildren() {
    SleepableView::createChildren();
    const auto chooser = ui::create<ProfileCalloutButton>().as(_profileCalloutButton).name("profileCalloutButton");
    const auto progress = ui::create<ViewNavigator>(viewOf<TrackingOverviewView>()).as(_progressViewNavigator);
    setStyleName("page");
    setContent(
        ui::column(
            {
                ui::row({ui::stack({chooser.style("trackingProfileButton").center()}).style("card").width(SIDE_WIDTH),
                         ui::stack({progress.edges()}).style("card").fillWidth()})
                    .align(Align::Stretch)
                    .gap(16)
                    .height(328),
                ui::row({hubAppLink(112).style("card").width(SIDE_WIDTH), ui::use(createRecommendations()).fillWidth()})
                    .align(Align::Stretch)
                    .gap(16)
                    .fillHeight(),
            })
            .gap(16));
}

// Creates both lists regardless of who is signed in, so showRecommendations() and destroy() can
// set items on either without a check. The note about nothing recommended starts hidden and
// belongs to no state, so its visibility is set by hand.
Ref<Component> UserTrackingViewTablet::createRecommendations() {
    _activities = ui::create<RecommendedList>().name("recommendedList").fillHeight().includeIn(this, SIGNED_IN);
    _activities->setItemRenderer<DetailedRecommendedRenderer>();
    _activities->dataGroup().setStyle(Style::GAP, 0);
    _applications = ui::create<RecommendedDataContainer>().name("recommendedApps").gap(30);
    _applications->setItemRenderer<GuestRecommendedRenderer>();
    _applications->setLayout(LineLayout{Qt::Horizontal, Align::Center, Align::Center});

    const Ref<Button> signUp = UiGlobalUtils::createGuestButton();
    signUp->setLabel(parentText("user_tracking_guest_recommended_text"));
    const auto forGuest = ui::column({
        ui::label(parentText("user_tracking_guest_recommended_title")).style("guestRecommendedLabel centered"),
        ui::use(_applications).fillHeight(),
        ui::use(signUp).name("guestRecommendedBtn").style("guestRecommendedBtn").centerX(),
    });
    return ui::column(
               {
                   ui::row(
                       {ui::label(parentText("user_tracking_recommended_title")).style("subheading").fillWidth(),
                        ui::label().as(_lastUpdate).style("recommendedLastUpdateLabel").includeIn(this, SIGNED_IN)}),
                   ui::label(parentText("user_tracking_recommended_none"))
                       .as(_nothingRecommended)
                       .style("note")
                       .shown(false),
                   _activities,
                   forGuest.fillHeight().includeIn(this, GUEST),
               })
        .style("card")
        .gap(8);
}

// The view may have been set up before it is activated, in which case refreshing the
// recommendations is enough and the nested navigator stays where it is. The tracking event is sent
// on each activation, whichever branch runs.
void UserTrackingViewTablet::onActivate() {
    if (_isSetUp)
        showRecommendations();
    else
        init();
    moxcommon::trackEvent(moxcommon::TrackingConst::PC_VIEW_TRACKING);
}

void UserTrackingViewTablet::init() {
    for (const char* type : {AccountEvent::ACCOUNT_AUTHENTICATED, RecommendedEvent::RECOMMENDED_UPDATED})
        MoxCommonContext::dispatcher()->addEventListener(type, this, &UserTrackingViewTablet::showRecommendations);
    _profileCalloutButton->init();
    // Returns to the board without animation before progressView() is asked for, so that a table
    // left open does not greet the next visit.
    _progressViewNavigator->popToFirstView(Transition::None);
    progressView()->init();
    showRecommendations();
    // Set last, and cleared by destroy(), so that the next activation runs the whole set-up again.
    _isSetUp = true;
}

void UserTrackingViewTablet::destroy() {
    _isSetUp = false;
    // Both lists are emptied whatever the state, as either may have been filled since init() if
    // the parent signed in meanwhile.
    _activities->setItems(Items());
    _applications->setItems(Items());
    _profileCalloutButton->destroy();
    progressView()->destroy();
    MoxCommonContext::dispatcher()->removeEventListeners(this);
}

// Serves as listener for both events, so it reads the account anew each time: after a sign-in the
// same call changes the state and fills the other list.
void UserTrackingViewTablet::showRecommendations() {
    const bool isGuest = getAccountModel()->isGuest();
    setCurrentState(isGuest ? GUEST : SIGNED_IN);
    if (isGuest) {
        _applications->setItems(getRecommendedModel()->recommendedApplicationList());
    } else {
        _activities->setItems(getRecommendedModel()->recommendedElementList());
        const QString date = DateUtils::formatLastSynchDate(getSynchManager()->dateOfLastSynch());
        _lastUpdate->setText(parentText("user_tracking_detail_recommended_last_update", {date}));
    }
    // Read after setItems(), so it judges the new list. It shows for a signed-in parent with an
    // empty list, and never for a guest, who sees applications instead.
    _nothingRecommended->setShown(!isGuest && _activities->items().isEmpty());
}

// The nested view sits in a navigator of its own, so sleep has to be handed down to it here;
// wakeup() does the same in reverse.
void UserTrackingViewTablet::sleep() {
    SleepableView::sleep();
    progressView()->sleep();
}

void UserTrackingViewTablet::wakeup() {
    SleepableView::wakeup();
    progressView()->wakeup();
}

}  // namespace tidewheel::moxui
