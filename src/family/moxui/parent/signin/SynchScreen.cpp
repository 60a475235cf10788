/*
 * Lets a parent hand the guest's play to a child or erase it. Choosing a picture switches the
 * current profile at once, and showChoice() then redraws the rows from the model, so the form
 * stores no choice of its own. The synch button follows the session: it is enabled only when the
 * session is authenticated as the current child. Both the synch button and a confirmed erasure end
 * in synchronise(), which closes the form.
 */
#include "family/moxui/parent/signin/SynchScreen.h"

#include "family/moxui/command/SynchCommands.h"
#include "family/moxui/command/service/ProfileCommands.h"
#include "family/moxui/parent/model/PlayOwner.h"
#include "family/moxui/parent/model/ProfileModel.h"
#include "family/moxui/parent/utils/GlobalResources.h"
#include "family/moxui/parent/utils/UiGlobalUtils.h"
#include "sdk/context/SDKContext.h"

namespace tidewheel::moxui {

using namespace toolkit;

namespace {

// Not so until the platform has answered the choice.
bool sessionIsCurrentChilds() {
    // The guest is ruled out first, so a session is compared only with a child's profile.
    const auto model = getProfileModel();
    return !model->isGuest() && isSessionAuthenticatedAs(model->currentProfile());
}

Ref<ProfileImage> guestPicture() {
    // A record with just a name is enough to let the guest be drawn by the same component as the
    // children.
    const auto guest = make<OlloProfile>(
        make<sdk::SDKProfile>(Value::record({{sdk::ProfileProperty::NAME, parentText("profile_button_guest")}})));
    const auto picture = make<ProfileImage>();
    picture->setProfile(guest);
    picture->setSource(UiGlobalUtils::GUEST_AVATAR);
    return picture;
}

}  // namespace

SynchForm::SynchForm() {
    // This group starts outside the rows; showChoice() puts it into one.
    ui::row({ui::use(guestPicture()).name("guest"), ui::image(GlobalResources::ARROW).name("arrow")}).as(_giver);
    ui::button(parentText("synch_screen_synch")).as(_synch).name("btnSynch").onClick(this, &SynchForm::synchronise);
    // Cancelling does not close the form directly: it leads to the question about erasing.
    const auto cancel =
        ui::button(parentText("cancel")).name("btnCancel").style("secondary").onClick(this, &SynchForm::askToErase);

    const auto pictures = ui::scroller(ui::column({}).as(_rows).name("profilesContainer").gap(0));
    // The question stays at the top, beside the guest and the first child, however many children follow.
    const auto body = ui::row({ui::label(parentText("synch_screen_desc")).fillWidth(),
                               pictures.width(onPhone() ? 600 : 360).fillHeight()})
                          .align(Align::Start);
    if (onPhone()) {
        setFrame(body.style("card"), cancel, _synch);
    } else {
        // Four rows of 137 units with no gap fill exactly 548, so the height of the body and that
        // of a row in showChildren() belong together.
        setFrame(body.height(548), cancel, _synch);
        setWidth(640);
    }
    setTitle(parentText("synch_screen_title"));
}

void SynchForm::init() {
    Form::init();
    follow(ProfileEvent::PROFILE_SWITCH, &SynchForm::showChoice);
    showChildren();
    // Selects a child from the start; choose() accepts null or the guest and then only refreshes
    // the view.
    choose(getProfileModel()->getProfileByIndex(1));
}

void SynchForm::showChildren() {
    // Rows and slots are emptied together, so a repeated init() neither doubles the children nor
    // leaves slots for rows that are gone.
    _rows->removeAllElements();
    _slots.clear();
    for (const auto& child : getProfileModel()->profiles()) {
        if (_slots.size() == ProfileModel::MAX_NB_PROFILES)
            break;
        // The name counts from one: the slot is appended later, so the first child finds a size of
        // 0 and becomes "profile1".
        const auto picture = ui::create<ProfileImage>()
                                 .name(QString("profile%1").arg(_slots.size() + 1))
                                 .on(ProfileEvent::PROFILE_SELECTED, this, &SynchForm::onPictureTapped);
        picture->setProfile(child);
        _slots.append(
            {ui::row({picture}).justify(Align::End).align(Align::Start).height(onPhone() ? 250 : 137), picture});
        _rows->addElement(_slots.last().row);
    }
}

void SynchForm::showChoice() {
    const auto current = getProfileModel()->currentProfile();
    // Detached first, so that with no matching child the guest and the arrow appear in no row.
    _giver->removeFromParent();
    for (const auto& [row, picture] : _slots) {
        picture->setSelected(current && picture->profile()->profileId() == current->profileId());
        // Index 0 puts the guest and the arrow ahead of the child's picture.
        if (picture->selected())
            row->addElementAt(_giver, 0);
    }
    _synch->setEnabled(sessionIsCurrentChilds());
}

void SynchForm::choose(const Ref<OlloProfile>& child) {
    const auto model = getProfileModel();
    if (child && !child->isGuest()) {
        // A different child is switched to. The current child is not switched to again, but is
        // authenticated if the session is not yet theirs. While the guest is current, the first
        // test settles it and no ids are compared.
        if (model->isGuest() || model->currentProfile()->profileId() != child->profileId())
            model->switchProfile(child);
        else if (!sessionIsCurrentChilds())
            make<MoxProfileAuthenticateCmd>()->execute(MoxProfileAuthenticateParameters{child->profileId()});
    }
    showChoice();
}

void SynchForm::synchronise() {
    // Tested again because an erasure also comes through here, whatever the state of the button.
    // Without the child's session nothing is sent, and the form just closes.
    if (sessionIsCurrentChilds()) {
        make<MoxSynchGuestToProfileCmd>()->execute(
            MoxSynchGuestToProfileParameters{MoxCommonContext::sdkContext()->session()->profileToken()});
    }
    leave();
}

void SynchForm::askToErase() {
    // Followed only while the question is open and dropped at the answer, so answers to other
    // confirmations do not erase anything here.
    follow(PopupMessageEvent::CONFIRM_RESULT_MESSAGE_POPUP, &SynchForm::onEraseAnswer);
    MoxCommonContext::dispatch(
        PopupMessageEvent(PopupMessageEvent::SHOW_CONFIRM_MESSAGE_POPUP, parentText("synch_screen_erase_data_msg")));
}

void SynchForm::onEraseAnswer(const PopupMessageEvent& answer) {
    MoxCommonContext::dispatcher()->removeEventListener(answer.type(), this, &SynchForm::onEraseAnswer);
    if (!answer.confirmed())
        return;
    // The data is cleared before synchronise() runs, so nothing is sent ahead of the erasure. A
    // refusal returns earlier and leaves the form open.
    MoxCommonContext::sdkContext()->clearGuestData();
    synchronise();
}

}  // namespace tidewheel::moxui
