#pragma once

#include "appbase/component/IDisposable.h"
#include "appbase/component/sleep/Sleepable.h"
#include "stage/display/Sprite.h"

namespace tidewheel::component {

// A display container that passes sleep on to its sleepable children. It pauses nothing of its own.
class SleepableSprite : public Sprite, public Sleepable, public virtual IDisposable {
public:
    // Forgets the children, and is awake again.
    void dispose() override { sleepableHelper() = {}; }
};

}  // namespace tidewheel::component
