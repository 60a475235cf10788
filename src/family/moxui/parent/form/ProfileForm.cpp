/*
 * Lets a parent create or edit a child's profile. The constructor builds the controls and their
 * layout, and init() refills them from _child, so setChild() has to come before it. Edits stay in
 * the controls and in _avatar until submit() has checked the form and marked it busy; save() then
 * asks the profile model to create or to update. The platform's completion event, not save()
 * itself, makes the form leave.
 */
#include "family/moxui/parent/form/ProfileForm.h"

#include "family/moxui/parent/component/ProfileImage.h"
#include "family/moxui/parent/model/AvatarModel.h"
#include "family/moxui/parent/model/ProfileModel.h"
#include "family/moxui/parent/utils/DateUtils.h"

namespace tidewheel::moxui {

using namespace toolkit;

ProfileForm::ProfileForm(const QString& leaveName, const QString& leaveLabelKey) {
    field(_name, "tiName", "profile_screen_name_input")
        .maxChars(ProfileModel::MAX_CHARS_PROFILE_NAME)
        .on(Event::CHANGE, this, &ProfileForm::showPreview);
    ui::create<DateChooser>().as(_birthday).name("dateChooser").on(Event::CLOSE, this, &ProfileForm::showPreview);
    chain({_name}, [this] { _birthday->openDropDown(); });
    ui::create<AvatarChooser>(4)
        .as(_avatars)
        .name("avatarChooser")
        .on(AvatarEvent::AVATAR_SELECTED, this, &ProfileForm::onAvatarSelected);
    // A date that is still being chosen counts.
    ui::button(parentText("done"))
        .as(_done)
        .name("btnDone")
        .on(Button::BUTTON_DOWN, this, [this] { _birthday->closeDropDown(); })
        .onClick(this, &ProfileForm::submit);

    const auto preview = ui::column({
        ui::create<AvatarImage>().as(_picture).name("selectedAvatar").centerX(),
        ui::label().as(_namePreview).name("lblProfileName").style("subheading centered").maxLines(1).shown(!onPhone()),
        ui::label().as(_birthdayPreview).name("lblProfileBirthday").style("note centered").shown(!onPhone()),
    });
    const auto details = ui::column({_name, _birthday, preview.gap(4).justify(Align::Center).fillHeight()});
    const auto avatars = ui::column({ui::label(parentText("profile_screen_avatar")).style("fieldLabel"), _avatars});
    const auto body =
        ui::row({details.style("form").fillWidth(), avatars.style("field")}).gap(20).align(Align::Stretch);
    setFrame(onPhone() ? ui::column({body}).style("card").justify(Align::Center) : body,
             leaveButton(leaveName, leaveLabelKey).as(_leaveButton), _done);
}

void ProfileForm::init() {
    Form::init();
    follow(sdk::SDKProfileCreateServiceEvent::PROFILE_CREATE_COMPLETED, &ProfileForm::onSaved);
    follow(sdk::SDKProfileEditServiceEvent::PROFILE_EDIT_COMPLETED, &ProfileForm::onSaved);

    setTitle(parentText(_child ? "profile_image_edit_profile" : "profile_screen_title_new"));
    _avatars->setItems(getAvatarModel()->avatarList());
    // A pick left from an earlier use must not be saved with this child. The picture comes from
    // the child instead, so null in _avatar means that nothing new was chosen.
    _avatar.reset();
    _picture->setSource(profilePicture(_child));
    _name->setText(_child ? _child->name() : QString());
    _birthday->showPrompt();
    if (const auto birthday = _child ? _child->birthdayDate() : std::nullopt) {
        _birthday->setSelectedDate(birthday);
        _birthday->setLabel(DateUtils::formatDate(*birthday));
    }
    // Comes last because it copies the name's text and the date chooser's label, both set just
    // above.
    showPreview();
}

void ProfileForm::destroy() {
    Form::destroy();
    _birthday->closeDropDown();
}

void ProfileForm::chooseAvatar(Ref<IAvatarData> avatar) {
    _avatar = std::move(avatar);
    _picture->setSource(_avatar->avatarPath());
}

void ProfileForm::showPreview() {
    _namePreview->setText(_name->text().isEmpty() ? parentText("profile_screen_name_input") : _name->text());
    _birthdayPreview->setText(_birthday->label());
}

// A second press while a request runs does nothing. The name alone is required; birthday and
// avatar may stay unset.
void ProfileForm::submit() {
    if (isBusy() || !requireFilled({_name}))
        return;
    clearFocus();
    beginRequest();
    save();
}

// Creates unless there is a real profile to change: no child, a guest, or an id of 0 or less all
// lead to create(), while a non-guest with id 12 is updated.
void ProfileForm::save() {
    if (!_child || _child->isGuest() || _child->profileId() <= 0) {
        getProfileModel()->create(_name->text(), _avatar, _birthday->chosenDate());
        return;
    }
    _child->setName(_name->text());
    _child->setBirthdayDate(_birthday->chosenDate());
    // Without a new pick the child keeps the avatar it had.
    if (_avatar)
        _child->setAvatarData(*_avatar);
    getProfileModel()->update(_child);
}

}  // namespace tidewheel::moxui
