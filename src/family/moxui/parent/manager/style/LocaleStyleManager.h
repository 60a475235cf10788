/*
 * Offers one static call per control, each bound to a fixed number, so callers need no locale
 * check of their own. Most calls go through two private setters that test the locale; the action
 * bar is handled apart, because its title size is set through the bar itself.
 */
#pragma once

// Makes room for the longer Spanish texts of a few controls. Under any other locale it changes nothing.

#include "family/moxui/parent/component/MoxActionBar.h"

namespace tidewheel::moxui {

class LocaleStyleManager {
public:
    static constexpr auto EN_US = "en_US";
    static constexpr auto FR_FR = "fr_FR";
    // The locale must equal this value for the adjustments to apply.
    static constexpr auto ES_ES = "es_ES";

    LocaleStyleManager() = delete;

    static void styleParentCenterTitle(toolkit::Component* title) { setFontSize(title, 26); }
    static void styleButtonRegister(toolkit::Component* button) { setFontSize(button, 15); }
    static void styleButtonForgotPassword(toolkit::Component* button) { setFontSize(button, 14); }
    static void styleLabelLoginDesc(toolkit::Component* label) { setRight(label, 190); }
    static void styleButtonTermOfUse(toolkit::Component* button) { setRight(button, 35); }
    static void styleRegisterScreenNote(toolkit::Label* note) { setFontSize(note, 12); }
    static void styleProfileCreationActionBar(MoxActionBar* bar);

private:
    static void setFontSize(toolkit::Component* control, int size);
    static void setRight(toolkit::Component* control, double distance);
};

}  // namespace tidewheel::moxui
