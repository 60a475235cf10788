/*
 * Shows one card per profile slot and carries out what the cards ask for. The constructor builds
 * the cards once, and showChildren() refills them when the profiles or the account data change.
 * Opening a card pushes the detail view with the card's profile as its data. A deletion takes two
 * steps: askToDelete() remembers the child and opens the password popup, and onPasswordValidated()
 * deletes it. endDeletion() then resets the form, as it does when the popup closes or the view is
 * destroyed.
 */
#include "family/moxui/parent/account/ManageProfileView.h"

#include "appbase/moxcommon/manager/ITrackingManager.h"
#include "core/core/Log.h"
#include "family/moxui/MoxUi.h"
#include "family/moxui/parent/model/AccountModel.h"
#include "family/moxui/parent/model/ProfileModel.h"
#include "family/moxui/parent/navigation/ScreenName.h"

namespace tidewheel::moxui {

using namespace toolkit;

namespace {

constexpr Logger logger("ManageProfileView");

}  // namespace

template <class Card>
Ref<Group> ManageProfileForm::createCards(int columns) {
    const Ref<Group> grid = ui::tiles(columns, {}).gap(12);
    // Slots count from 1 and _cards from 0, so slot 1 is _cards[0]; showChildren() relies on this
    // order.
    for (int slot = 1; slot <= ProfileModel::MAX_NB_PROFILES; ++slot) {
        const Ref<Card> card = make<Card>();
        card->setName(QString("profile%1").arg(slot));
        card->addEventListener(ProfileEvent::PROFILE_DETAIL, this, &ManageProfileForm::openDetail);
        card->addEventListener(ProfileEvent::PROFILE_DELETE, this, &ManageProfileForm::askToDelete);
        addSleepable(card);
        grid->addElement(card);
        _cards.append(card);
    }
    return grid;
}

ManageProfileForm::ManageProfileForm() {
    if (onPhone()) {
        _lock = make<GuestLock>(createCards<ManageProfileComponentPhone>(2), "user_tracking_guest_text",
                                "guestLoginButtonPhone");
        setFrame(_lock, leaveButton("btnBack", "back"));
    } else {
        const auto cards = ui::use(createCards<ManageProfileComponent>(4)).centerX();
        setFrame(ui::column({ui::label(parentText("manage_profile_desc")), cards}).gap(48), nullptr);
    }
    setTitle(parentText("account_settings_profile"));
}

void ManageProfileForm::init() {
    Form::init();
    // This listener sits on the model, so destroy() removes it there.
    getProfileModel()->addEventListener(ProfileModel::PROFILES_CHANGE, this, &ManageProfileForm::showChildren);
    follow(MoxUiDataEvent::PROFILE_GET_ALL_REFRESH_DATA_EVENT, &ManageProfileForm::showChildren);
    follow(AccountEvent::ACCOUNT_PASSWORD_VALIDATED, &ManageProfileForm::onPasswordValidated);
    follow(UiNavigationEvent::POPUP_CLOSED, &ManageProfileForm::onPopupClosed);
    showChildren();
    // On a tablet AccountSettingsView::init() counts this view instead.
    if (onPhone())
        moxcommon::trackEvent(moxcommon::TrackingConst::PC_VIEW_MANAGE_PROFILES);
}

void ManageProfileForm::destroy() {
    logger.info("ManageProfileView destroy()");
    Form::destroy();
    getProfileModel()->removeEventListeners(this);
    endDeletion();
}

void ManageProfileForm::showChildren() {
    if (_lock)
        _lock->refresh();
    // For a guest the lock is still refreshed, but the cards keep their last content.
    if (getAccountModel()->isGuest())
        return;
    const auto model = getProfileModel();
    for (int slot = 1; slot <= _cards.size(); ++slot) {
        // An account without children lists the guest, who is nobody to edit.
        const Ref<OlloProfile> child = model->getProfileByIndex(slot);
        // Null also goes to a card whose child is gone, so that it does not go on showing the old
        // one.
        _cards[slot - 1]->setProfile(child && !child->isGuest() ? child : nullptr);
    }
    // With one profile in the list the first card gets false, with two it gets true.
    _cards.first()->setAllowDeleteMode(model->profiles().size() > 1);
}

void ManageProfileForm::openDetail(const ProfileEvent& event) {
    if (const auto navigator = ancestor<ViewNavigator>())
        navigator->pushView(viewOf<ManageProfileDetailView>(), event.profile());
}

void ManageProfileForm::askToDelete(const ProfileEvent& event) {
    _childToDelete = event.profile();
    moxUi().showPopup(ScreenName::ACCOUNT_VALIDATE_PASSWORD_POPUP);
}

void ManageProfileForm::onPasswordValidated() {
    // ManageAccountForm follows the same event for a new password; then no child is remembered and
    // nothing is deleted. The deletion has to come before endDeletion(), which drops the
    // reference.
    if (_childToDelete)
        getProfileModel()->deleteProfile(_childToDelete);
    endDeletion();
}

void ManageProfileForm::onPopupClosed(const UiNavigationEvent& event) {
    // The closing of some other popup must not cancel a pending deletion.
    if (event.screenName() == ScreenName::ACCOUNT_VALIDATE_PASSWORD_POPUP)
        endDeletion();
}

void ManageProfileForm::endDeletion() {
    // May run twice for one deletion, after the validation and again when the popup closes; the
    // second run finds no child to drop.
    _childToDelete.reset();
    for (const auto& card : _cards)
        card->setDeleteMode(false);
}

ManageProfileView::ManageProfileView() {
    setDestructionPolicy(Form::onPhone() ? Policy::Discard : Policy::Keep);
}

void ManageProfileDetailView::init() {
    // Comes before the base init(), so that the form already has its child by then.
    form().setChild(as<OlloProfile>(data()));
    FormView::init();
}

}  // namespace tidewheel::moxui
