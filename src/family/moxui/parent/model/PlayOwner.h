#pragma once

// What is played belongs to whoever's token the platform session holds.

namespace tidewheel::moxui {

class OlloProfile;

// Gives the session the token that the child is listed with, until an authentication replaces it.
void givePlayProvisionallyTo(const OlloProfile& child);
// Whether the platform has accepted that child, who may be null, and the session holds the token that it gave.
bool isSessionAuthenticatedAs(const OlloProfile* child);

}  // namespace tidewheel::moxui
