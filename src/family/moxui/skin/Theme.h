#pragma once

// The look of the parents' area: its style sheets, and the switch that gives controls their phone form.

namespace tidewheel::toolkit {
class Component;
}

namespace tidewheel::moxui {

// How much larger pictures and bars draw themselves on a phone.
inline constexpr double PHONE_SCALE = 1.75;

// Loads the common sheet and that of the device. Call it before the first control is built.
void loadStyleSheets(bool isPhone);

// Whether the "isPhone" style reads "true". Controls and skins ask once, as they build their parts.
bool hasPhoneStyle(const toolkit::Component& component);

}  // namespace tidewheel::moxui
