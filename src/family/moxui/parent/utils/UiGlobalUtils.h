#pragma once

// Small things that several screens of the parents' area need.

#include "core/core/Object.h"

#include <QString>

namespace tidewheel::toolkit {
class Button;
class Component;
}  // namespace tidewheel::toolkit

namespace tidewheel::moxui {

struct UiGlobalUtils {
    static constexpr int MIN_PASSWORD_CHAR = 6;
    static constexpr auto GUEST_AVATAR = "/parent/avatar/avatar_guest.png";

    // Fills an app's launch address with this application's key, the current child's id and the element id. The result
    // holds the key: never log it.
    static QString formatUriSheme(const QString& uri, int elementId = -1);
    static QString getFormattedMotherAppUrl();
    // One of SupportedMarkets; empty when none is configured.
    static QString currentMarket();

    // A button, still without a label, that opens the registration.
    static Ref<toolkit::Button> createGuestButton();
    static void centerPopup(toolkit::Component& popUp);

    static bool validateEmail(const QString& text);
    // And the rest to lower case.
    static QString firstLetterToUpperCase(const QString& text) {
        return text.left(1).toUpper() + text.mid(1).toLower();
    }
};

}  // namespace tidewheel::moxui
