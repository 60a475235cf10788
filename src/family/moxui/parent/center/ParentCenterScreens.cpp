/*
 * Runs a visit to the parents' centre for two frames that share the ParentCenterFrame template.
 * init() leads to beginVisit(), which listens for the closing events and hides the overlay, and to
 * showAdvert(); destroy() leads to endVisit(), which undoes the listening and the advert. Bringing
 * the overlay back is left to the frames: the tablet's does it in closeParentCenter(), the phone's
 * in destroy(). Both set up and shut down the views inside them through initView() and
 * destroyView().
 */
#include "family/moxui/parent/center/ParentCenterScreens.h"

#include "appbase/moxcommon/manager/IAdvertiserManager.h"
#include "core/core/Log.h"
#include "family/moxui/MoxUi.h"
#include "family/moxui/config/MoxUiConfig.h"
#include "family/moxui/parent/center/CenterParts.h"
#include "family/moxui/parent/center/view/phone/ParentCenterMenuView.h"
#include "family/moxui/parent/manager/style/LocaleStyleManager.h"
#include "family/moxui/parent/utils/GlobalResources.h"
#include "sdk/context/service/account/SDKAccountEvents.h"

namespace tidewheel::moxui {
namespace {

using namespace toolkit;
using moxcommon::MoxAdvertiserLocation;

constexpr Logger logger("ParentCenterScreen");
// beginVisit() and endVisit() both walk this list, so a type added here is also removed again.
constexpr std::array CLOSING_EVENTS{GameInvokeEvent::LAUNCH_GAME,
                                    sdk::SDKAccountLogoutServiceEvent::ACCOUNT_LOGOUT_COMPLETED};

void initView(View* view) {
    if (const auto destroyable = as<IDestroyable>(view))
        destroyable->init();
}

void destroyView(View* view) {
    if (const auto destroyable = as<IDestroyable>(view))
        destroyable->destroy();
    else if (view)
        logger.error("{0} does not implement IDestroyable and might not be disposed of properly", view->name());
}

}  // namespace

template <class Base>
void ParentCenterFrame<Base>::sleep() {
    // A repeated call stops here, so the view inside gets one sleep() for each change of state.
    if (this->isSleeping())
        return;
    Base::sleep();
    if (const auto view = as<component::ISleepable>(viewOnDisplay()))
        view->sleep();
}

template <class Base>
void ParentCenterFrame<Base>::wakeup() {
    if (!this->isSleeping())
        return;
    Base::wakeup();
    if (const auto view = as<component::ISleepable>(viewOnDisplay()))
        view->wakeup();
}

template <class Base>
void ParentCenterFrame<Base>::beginVisit() {
    for (const char* type : CLOSING_EVENTS)
        MoxCommonContext::dispatcher()->addEventListener(type, this, &ParentCenterFrame::closeParentCenter);
    moxUi().hideComponents();
    _isVisiting = true;
}

template <class Base>
void ParentCenterFrame<Base>::endVisit() {
    _isVisiting = false;
    for (const char* type : CLOSING_EVENTS)
        MoxCommonContext::dispatcher()->removeEventListener(type, this, &ParentCenterFrame::closeParentCenter);
    hideAdvert();
}

template <class Base>
void ParentCenterFrame<Base>::showAdvert() {
    _advertiser = MoxCommonContext::retreive<moxcommon::IAdvertiserManager>(ContextObjects::ADVERTISER_MANAGER);
    // Without a manager in the context there is no advert. The manager is kept so that
    // hideAdvert() addresses the one that was asked to show.
    if (_advertiser)
        _advertiser->show(MoxAdvertiserLocation::PARENT);
}

template <class Base>
void ParentCenterFrame<Base>::hideAdvert() {
    // closeParentCenter() and endVisit() both come here; the exchange makes the second call do
    // nothing.
    if (const auto advertiser = std::exchange(_advertiser, nullptr))
        advertiser->hide(MoxAdvertiserLocation::PARENT);
}

// The template's methods are defined in this .cpp, so a base that is used elsewhere needs its line
// here, or the program fails to link.
template class ParentCenterFrame<component::SleepableGroup>;
template class ParentCenterFrame<ParentPopupPhone>;

ParentCenterScreenTablet::ParentCenterScreenTablet() {
    setSize(MoxUi::REFERENCE_WIDTH, MoxUi::REFERENCE_HEIGHT);
    setStyleName("parentCenter");
    addEventListener(Event::REMOVED_FROM_STAGE, this, &ParentCenterScreenTablet::closeParentCenter);
}

void ParentCenterScreenTablet::createChildren() {
    ParentCenterFrame::createChildren();
    const auto header = ui::row({
        ui::image(GlobalResources::LOGO),
        ui::image(GlobalResources::PARENT_CENTER).size(48, 48),
        ui::label(parentText("home_screen_parent_desc")).as(_title).style("title"),
        ui::spacer(),
        helpButton(),
        kidsZoneButton().onClick(this, &ParentCenterScreenTablet::closeParentCenter),
    });
    // The header's 80 is part of the 136 that GameInfoViews.cpp counts above a tab's view
    // (TABLET_VIEW_TOP); a change here calls for one there.
    setContent(ui::column({header.style("header").height(80), ui::use(_tabs).fillHeight()}).gap(0));
}

void ParentCenterScreenTablet::init() {
    // Deferred, so it runs after beginVisit() and finds isVisiting() true, unless destroy() came
    // in between; then it does nothing.
    callLater([this] { setUpTabs(); });
    beginVisit();
    LocaleStyleManager::styleParentCenterTitle(_title);
}

void ParentCenterScreenTablet::setUpTabs() {
    if (!isVisiting())
        return;
    if (_tabs->navigators().isEmpty()) {
        _tabs->setNavigators(moxUi().config().parentCenterConfig().getViewNavigators());
    } else {
        // From the second visit on the tabs exist already. The last destroy() shut their views
        // down, so the one now on display is set up again.
        _tabs->setSelectedIndex(0);
        initView(viewOnDisplay());
    }
    showAdvert();
}

void ParentCenterScreenTablet::closeParentCenter() {
    // Removal from the stage leads here too; without a stage there is nothing left to close.
    if (!stage())
        return;
    clearFocus();
    dispatchEvent(UiNavigationEvent(UiNavigationEvent::CLOSE_POPUP));
    moxUi().restoreComponents();
    hideAdvert();
}

void ParentCenterScreenTablet::destroy() {
    endVisit();
    // Each tab has an active view of its own, so those in the background are shut down too.
    for (const Ref<ViewNavigator>& tab : _tabs->navigators())
        destroyView(tab->activeView());
}

ParentCenterScreenPhone::ParentCenterScreenPhone()
    : _viewNavigator(make<ViewNavigator>(viewOf<ParentCenterMenuView>())) {
    setSize(MoxUi::REFERENCE_WIDTH, MoxUi::REFERENCE_HEIGHT);
    setContent(_viewNavigator);
}

void ParentCenterScreenPhone::init() {
    ParentCenterFrame::init();
    // The navigator keeps its stack between visits, so the view on top may be one that the last
    // destroy() shut down.
    initView(viewOnDisplay());
    _viewNavigator->addEventListener(ViewEvent::VIEW_REMOVED, this, &ParentCenterScreenPhone::onViewRemoved);
    beginVisit();
    showAdvert();
}

void ParentCenterScreenPhone::closeParentCenter() {
    close();
    // The advert goes at once; ending the visit is left to destroy().
    hideAdvert();
}

void ParentCenterScreenPhone::destroy() {
    ParentCenterFrame::destroy();
    moxUi().restoreComponents();
    endVisit();
    _viewNavigator->removeEventListeners(this);
    destroyView(viewOnDisplay());
}

void ParentCenterScreenPhone::onViewRemoved(const ViewEvent& event) {
    // A view that has left the stack is out of viewOnDisplay()'s reach, so destroy() would miss
    // it.
    destroyView(event.view());
}

}  // namespace tidewheel::moxui
