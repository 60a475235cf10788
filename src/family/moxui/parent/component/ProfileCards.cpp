/*
 * Turns one profile slot into a card with an action button and a toggle for delete mode.
 * ProfileCard holds the state and makes both buttons, while the tablet and phone cards place them
 * and show the child through showProfile() and showMode(). Each change of child, permission or
 * mode ends in showButtons(), which brings label, tint and toggle into line with the state. Delete
 * mode is on only while there is a child that may be deleted.
 */
#include "family/moxui/parent/component/ProfileCards.h"

#include "family/moxui/parent/utils/ParentContext.h"
#include "toolkit/Ui.h"

#include <QPainter>

namespace tidewheel::moxui {
namespace {

using namespace toolkit;

constexpr QRgb EDIT_TINT = 0x0A6FBA;
constexpr QRgb DELETE_TINT = 0xBB0000;
constexpr double ROTATION_TIME = 320;

}  // namespace

ProfileCard::ProfileCard(QRgb addTint)
    : _actionButton(ui::button().name("btnAction").style("manageProfileActionBtn")),
      _deleteToggle(ui::button().name("btnDelete")), _addTint(addTint) {}

void ProfileCard::onConstructed() {
    // The mode is read at the moment of the tap, so one listener serves both modes.
    _actionButton->addEventListener(Button::BUTTON_DOWN, this, [this] {
        raise(_isInDeleteMode ? ProfileEvent::PROFILE_DELETE : ProfileEvent::PROFILE_DETAIL);
    });
    _deleteToggle->addEventListener(Button::BUTTON_DOWN, this, [this] { setDeleteMode(!_isInDeleteMode); });
    addEventListener(MouseEvent::CLICK, this, [this](const Event& event) {
        // Clicks on the two buttons arrive here as well; their own listeners have dealt with them,
        // and without this test a tap on the toggle would also open the details.
        if (!as<Button>(event.target()))
            raise(ProfileEvent::PROFILE_DETAIL);
    });
    // This puts the card into its add state. It cannot be done in ProfileCard's constructor, where
    // the derived class's showProfile() does not exist yet.
    setProfile(nullptr);
}

void ProfileCard::setProfile(Ref<OlloProfile> profile) {
    // The new child is copied, not moved, into the field, as the comparison still needs it.
    // Setting the same child again keeps delete mode but refreshes what is shown.
    if (std::exchange(_profile, profile) != profile && _isInDeleteMode)
        setDeleteMode(false);
    showProfile();
    showButtons();
}

void ProfileCard::setAllowDeleteMode(bool allowed) {
    _allowsDeleting = allowed;
    if (!allowed && _isInDeleteMode)
        setDeleteMode(false);
    showButtons();
}

void ProfileCard::setDeleteMode(bool on) {
    // A request to turn the mode on is quietly refused without a child or permission; turning it
    // off always works. PROFILE_DELETE therefore never goes out with a null profile.
    _isInDeleteMode = on && canDelete();
    // The former turn is stopped first, or two effects would drive the same button after quick
    // taps.
    if (_rotation)
        _rotation->stop();
    _rotation = make<Rotate>(_deleteToggle, _isInDeleteMode ? 90 : 0);
    _rotation->setDuration(ROTATION_TIME);
    _rotation->play();
    _actionButton->setStyle(Style::TINT_COLOR, _isInDeleteMode ? DELETE_TINT : EDIT_TINT);
    showMode();
    // This comes after the tint above, because for an empty card it puts the add tint back over
    // the edit tint.
    showButtons();
}

void ProfileCard::showButtons() {
    _deleteToggle->setVisible(canDelete());
    if (_profile) {
        _actionButton->setLabel(parentText(_isInDeleteMode ? "manage_profile_delete_btn" : "manage_profile_edit_btn"));
        return;
    }
    _actionButton->setLabel(parentText("manage_profile_add_btn"));
    _actionButton->setStyle(Style::TINT_COLOR, _addTint);
}

void ProfileCard::raise(const char* type) {
    // An empty card sends a null profile along with PROFILE_DETAIL.
    dispatchEvent(ProfileEvent(type, _profile));
}

void ProfileCard::pauseRotation() {
    // There is no rotation until the delete mode has been set for the first time.
    if (_rotation)
        _rotation->pause();
}

void ProfileCard::resumeRotation() {
    if (_rotation)
        _rotation->resume();
}

ManageProfileComponent::ManageProfileComponent() : SleepableProfileCard(EDIT_TINT) {
    addStyleKind("ManageProfileComponent");
    setSize(150, 180);
}

void ManageProfileComponent::createChildren() {
    SleepableContainer::createChildren();
    addElement(ui::use(_image).top(40).centerX());
    _image->setWidth(150);
    addElement(ui::use(_actionButton).top(15).right(6).height(29));
    addElement(ui::use(_deleteToggle).style("manageProfileDeleteBtn").size(40, 40).top(10).left(3));
}

ManageProfileComponentPhone::ManageProfileComponentPhone() : SleepableProfileCard(0x0076CB) {
    setSize(482, 304);
}

void ManageProfileComponentPhone::createChildren() {
    SleepableUIComponent::createChildren();
    addChild(ui::use(_image).at(5, 5));
    addChild(ui::use(_name).style("manageProfileNameLbl").maxLines(1));
    addChild(ui::use(_actionButton).at(225, 200).size(240, 70));
    addChild(ui::use(_deleteToggle).style("manageProfileDeleteBtnPhone").size(80, 80));
    _name->setScaleY(1.15);
    _deleteToggle->setScaleY(0.85);
    // Otherwise only setDeleteMode() calls this, so the toggle would start without its horizontal
    // scale for the normal mode.
    showMode();
}

void ManageProfileComponentPhone::layOut(QSizeF size) {
    // At the card's own size of 482 by 304, with the action button 70 high, this is 392, 34.
    _deleteToggle->place(QPointF(size.width() - 90, size.height() - _actionButton->height() - 200));
    // The name is centred 46 to the right of the picture's centre: a picture 200 wide at x 5 and a
    // name 100 wide give 5 + (200 + 92 - 100) / 2 = 101.
    _name->place(
        QPointF(_image->x() + (_image->width() + 92 - _name->width()) / 2, size.height() - _name->height() - 40));
}

void ManageProfileComponentPhone::draw(QPainter& painter) const {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x9AB9F0));
    painter.drawRoundedRect(area(), 20, 20);
    painter.setBrush(QColor(0xD9E6FF));
    // The smaller rectangle leaves 2 units of the darker fill visible as an outline.
    painter.drawRoundedRect(area().adjusted(2, 2, -2, -2), 19, 19);
}

void ManageProfileComponentPhone::showProfile() {
    _image->setSource(profilePicture(profile()));
    _name->setText(profileCaption(profile()));
}

void ManageProfileComponentPhone::showMode() {
    _deleteToggle->setScaleX(isInDeleteMode() ? 0.86 : 0.78);
}

}  // namespace tidewheel::moxui
