#pragma once

// The outside world: clock, random source, audio output, device and so on, each behind one small interface.
// A program hands over its own at start-up; tests swap these and nothing else.

#include "core/core/Object.h"

namespace tidewheel::inline runtime {

class World {
public:
    // The interface supplies `static Ref<Interface> makeDefault()`, which serves when nothing was set.
    template <class Interface>
    static Interface& get() {
        Ref<Interface>& provider = slot<Interface>();
        if (!provider)
            provider = Interface::makeDefault();
        return *provider;
    }

    template <class Interface>
    static void set(std::type_identity_t<Ref<Interface>> provider) {
        slot<Interface>() = std::move(provider);
    }

private:
    template <class Interface>
    static Ref<Interface>& slot() {
        static Immortal<Ref<Interface>> provider;
        return *provider;
    }
};

}  // namespace tidewheel::inline runtime
