/*
 * Picks a birthday with a spinner in a callout and saves it to the current child. The button's
 * label doubles as state: closing the callout writes the date there, and chosenDate() reads the
 * label to tell a choice from the untouched prompt. The panel puts the prompt up first, then on
 * Done either shakes the picker or passes an edited copy of the profile to the model.
 */
#include "family/moxui/parent/component/DateChooser.h"

#include "core/core/Clock.h"
#include "core/io/TextBundles.h"
#include "family/moxui/MoxUi.h"
#include "family/moxui/parent/model/ProfileModel.h"
#include "family/moxui/parent/utils/DateUtils.h"
#include "family/moxui/skin/Theme.h"
#include "toolkit/Application.h"
#include "toolkit/Ui.h"

namespace tidewheel::moxui {
namespace {

using namespace toolkit;

constexpr auto PROMPT_KEY = "profile_screen_birthday_input";
constexpr int TYPICAL_AGE = 3;
constexpr double PHONE_CALLOUT_HEIGHT = 480;

}  // namespace

DateChooser::DateChooser() {
    addStyleKind("DateChooser");
    const QDateTime now = Clock::date();
    _spinner->setLocale(TextBundles::locale());
    _spinner->setMinDate(QDate(1970, 2, 1).startOfDay());
    _spinner->setMaxDate(now);
    // The spinner starts at a likely birthday, not at today: on a day in 2020 it shows the same
    // day in 2017.
    _spinner->setSelectedDate(DateUtils::setYear(now, now.date().year() - TYPICAL_AGE));
    setCalloutContent(_spinner);
    setVerticalPosition(CalloutPosition::After);
    setHorizontalPosition(CalloutPosition::Start);
    addEventListener(Event::OPEN, this, &DateChooser::onOpen);
    // The date is written even if the spinner was not moved, so opening and closing is enough to
    // accept the suggested date.
    addEventListener(Event::CLOSE, this, [this] { setLabel(DateUtils::formatDate(selectedDate())); });
}

void DateChooser::showPrompt() {
    setLabel(parentText(PROMPT_KEY));
}

std::optional<QDateTime> DateChooser::chosenDate() const {
    // The spinner has a date from the start, so its value alone cannot show that the user chose
    // one. Setting a date from code does not count either, as it leaves the label alone.
    return label().isEmpty() || label() == parentText(PROMPT_KEY) ? std::nullopt : selectedDate();
}

void DateChooser::calloutCreated(Callout& callout) {
    if (hasPhoneStyle(*this))
        _spinner->setStyleName("dateSpinnerPhone");
    callout.setStyleName(hasPhoneStyle(*this) ? "calloutPhone" : "dateChooserCallout");
}

void DateChooser::openDropDown() {
    // The base call comes first because the lines below work on the callout that it opens.
    CalloutButton::openDropDown();
    if (!hasPhoneStyle(*this))
        return;
    callout()->setHeight(PHONE_CALLOUT_HEIGHT);
    // The height is set before this, as the centre depends on it: a callout of 300 by 480 on a
    // screen of 640 by 960 goes to 320 - 150 = 170 and 480 - 240 = 240.
    callout()->moveTo(TopLevel::instance().screen().center() - callout()->area().center());
}

void DateChooser::onOpen() {
    if (moxUi().isPhone())
        callout()->moveTo({0.3 * MoxUi::REFERENCE_WIDTH, 0.25 * MoxUi::REFERENCE_HEIGHT});
    clearFocus();
}

TrackingBirthdayOverlay::TrackingBirthdayOverlay() {
    addStyleKind("TrackingBirthdayOverlay");
    setSize(320, 163);
}

void TrackingBirthdayOverlay::createChildren() {
    SkinnableContainer::createChildren();
    addElement(ui::label(parentText("birthday_overlay_text")).style("centered").left(16).right(16).top(20));
    addElement(ui::create<DateChooser>()
                   .as(_dateChooser)
                   .name("dateChooser")
                   .style("small")
                   .left(16)
                   .bottom(20)
                   .size(208, 48));
    addElement(ui::button(parentText("ok"))
                   .name("btnDone")
                   .right(16)
                   .bottom(20)
                   .size(72, 48)
                   .onClick(this, &TrackingBirthdayOverlay::onDone));
    // Until the callout has been closed once, this prompt makes Done shake the picker instead of
    // saving the suggested date.
    _dateChooser->showPrompt();
    _shake = make<Sequence>(QList<Ref<Effect>>{make<Shake>()}, _dateChooser);
}

void TrackingBirthdayOverlay::onDone() {
    const std::optional<QDateTime> birthday = _dateChooser->chosenDate();
    if (!birthday) {
        _shake->playUnlessPlaying();
        return;
    }
    const Ref<ProfileModel> profiles = getProfileModel();
    // With no model or no current child there is nothing to save to, and the tap has no effect.
    if (!profiles || !profiles->currentProfile())
        return;
    // On a copy, so that a birthday that could not be saved does not pass for saved.
    const Ref<OlloProfile> edited = profiles->currentProfile()->editableCopy();
    edited->setBirthdayDate(birthday);
    profiles->update(edited);
}

}  // namespace tidewheel::moxui
