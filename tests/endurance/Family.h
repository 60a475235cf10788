#pragma once

// The account that every player signs up with and knows the password of.

namespace tidewheel {

inline constexpr auto PARENT_EMAIL = "parent@example.org";
inline constexpr auto PARENT_PASSWORD = "Sleet4Breakfast";

}  // namespace tidewheel
