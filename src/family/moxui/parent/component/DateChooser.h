#pragma once

// The birthday picker, and the panel that asks for a missing birthday.

#include "toolkit/Effects.h"
#include "toolkit/controls/Callout.h"
#include "toolkit/controls/DateSpinner.h"

namespace tidewheel::moxui {

// A button that opens a date spinner. Every closing, and nothing else, writes the spinner's date into the label; so a
// label that still is the prompt means that no birthday was chosen.
class DateChooser : public toolkit::CalloutButton {
public:
    DateChooser();

    std::optional<QDateTime> selectedDate() const { return _spinner->selectedDate(); }
    void setSelectedDate(const std::optional<QDateTime>& date) { _spinner->setSelectedDate(date); }

    // Sets the label to the prompt.
    void showPrompt();
    // None while the label is the prompt, or empty.
    std::optional<QDateTime> chosenDate() const;

    void openDropDown() override;

protected:
    void calloutCreated(toolkit::Callout& callout) override;

private:
    void onOpen();

    Ref<toolkit::DateSpinner> _spinner = make<toolkit::DateSpinner>();
};

// Done saves the chosen date as the current child's birthday. It does not close itself.
class TrackingBirthdayOverlay : public toolkit::SkinnableContainer {
public:
    TrackingBirthdayOverlay();

protected:
    void createChildren() override;

private:
    void onDone();

    Ref<DateChooser> _dateChooser;
    Ref<toolkit::Effect> _shake;
};

}  // namespace tidewheel::moxui
