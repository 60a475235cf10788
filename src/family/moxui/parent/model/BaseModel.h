#pragma once

// The base of the parents' models. They live in the shared context; their operations return nothing and publish their
// outcome on the bus, possibly before they return.

#include "family/moxui/parent/utils/ParentContext.h"

namespace tidewheel::moxui {

class BaseModel : public virtual Object {
protected:
    // Whether a registered account is signed in.
    static bool isAuthenticated();
    static Ref<OlloProfile> getCurrentProfile();
    static bool isGuestProfile();
    // The ids of the application's games, in order.
    static QList<int> getApplicationElementsIds();
};

}  // namespace tidewheel::moxui
