/*
 * Shows a child, or an empty slot, as a framed picture with a caption, and turns taps into profile
 * events. setProfile() updates caption and picture at once and marks the properties as changed.
 * ProfileBox uses the commit that follows to set its scale and to add or drop its progress parts.
 * Its layout then stacks those parts under the name, so they do not affect the control's own
 * height.
 */
#include "family/moxui/parent/component/ProfileImage.h"

#include "family/moxui/parent/utils/ParentContext.h"
#include "family/moxui/parent/utils/UiGlobalUtils.h"
#include "family/moxui/skin/Theme.h"
#include "toolkit/Ui.h"

namespace tidewheel::moxui {

using namespace toolkit;

QString profileCaption(const OlloProfile* profile) {
    return profile ? profile->name() : parentText("profile_image_add_new");
}

QString profilePicture(const OlloProfile* profile) {
    return profile ? profile->avatarPath() : UiGlobalUtils::GUEST_AVATAR;
}

ProfileImage::ProfileImage() : _label(ui::label().style("profileImageLbl").maxLines(1)) {
    // Caption and picture start as the offer to add a child, so the control is usable before a
    // profile is given.
    setProfile(nullptr);
    addEventListener(MouseEvent::CLICK, this, &ProfileImage::onClick);
}

void ProfileImage::setProfile(Ref<OlloProfile> profile) {
    // The old and new child are not compared, so passing the same one again picks up a changed
    // name or avatar.
    _profile = std::move(profile);
    _label->setText(profileCaption(_profile));
    setSource(profilePicture(_profile));
    invalidateProperties();
}

void ProfileImage::createChildren() {
    SelectableAvatarImage::createChildren();
    addChild(_label);
}

void ProfileImage::layOut(QSizeF size) {
    SelectableAvatarImage::layOut(size);
    // The caption overlaps the frame's lower edge by 10: under a frame 100 high it starts at 90.
    _label->place({0, frame()->height() - 10, size.width(), _label->preferredSize().height()});
}

void ProfileImage::onClick() {
    dispatchEvent(ProfileEvent(_profile ? ProfileEvent::PROFILE_SELECTED : ProfileEvent::PROFILE_ADD_NEW, _profile));
}

double ProfileBox::defaultScale() const {
    return isPhone() ? PHONE_SCALE : 0.9;
}

double ProfileBox::selectedScale() const {
    // On a phone this equals the default scale, so there only the frame shows the selection.
    return isPhone() ? PHONE_SCALE : 1;
}

void ProfileBox::createChildren() {
    // The base call has to come first: it finds out whether this is a phone, which the style and
    // the scale below depend on. On a tablet the scale starts at 0.9.
    ProfileImage::createChildren();
    nameLabel().setStyleName(isPhone() ? "profileBoxLblPhone" : "profileBoxLbl");
    setLayoutScale(defaultScale());
}

void ProfileBox::commitProperties() {
    setLayoutScale(selected() ? selectedScale() : defaultScale());
    ProfileImage::commitProperties();
    // Commits also follow a mere change of selection, so both branches must be harmless when
    // repeated.
    if (profile())
        showProgress();
    else
        dropProgress();
}

void ProfileBox::showProgress() {
    // The box is already scaled on a phone: the styles keep its parts from scaling themselves again.
    if (!_progressBar)
        addChild(ui::create<ProfileProgressBar>().as(_progressBar).name("progressBar").style("profileBoxBar"));
    _progressBar->setProgress(profile()->progress());
    // The bar's value is refreshed on each commit, but the button is made once, and only for a box
    // that was asked to offer it.
    if (_offer == ProgressButton::Hidden || _progressButton)
        return;
    addChild(ui::button(parentText("profile_box_check_progress_btn"))
                 .as(_progressButton)
                 .name("btnProgression")
                 .style("btnProgression")
                 .size(115, 42)
                 .onClick(this, [this] { dispatchEvent(ProfileEvent(ProfileEvent::PROFILE_CHECK_PROGRESS)); }));
}

void ProfileBox::dropProgress() {
    // Emptying the fields lets showProgress() build new parts if a child is set later, and keeps
    // layOut() from placing removed ones.
    if (const auto bar = std::exchange(_progressBar, nullptr))
        bar->removeFromParent();
    if (const auto button = std::exchange(_progressButton, nullptr))
        button->removeFromParent();
}

void ProfileBox::layOut(QSizeF size) {
    ProfileImage::layOut(size);
    // This overrides the overlap that the base layout gave the name; in a box it starts right at
    // the frame's lower edge.
    nameLabel().place(QPointF(0, frame()->height()));
    double top = frame()->height() + nameLabel().height();
    for (Component* part : std::initializer_list<Component*>{_progressBar, _progressButton}) {
        if (!part)
            continue;
        // The gap is added only for parts that exist. With a frame of 100, a name of 20 and a bar
        // of 12, the bar goes to 128 and the button to 148.
        top += VERTICAL_GAP;
        part->place(QPointF((size.width() - part->width()) / 2, top));
        top += part->height();
    }
}

}  // namespace tidewheel::moxui
