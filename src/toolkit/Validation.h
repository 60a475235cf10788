#pragma once

// Runs the passes that components have asked for, once a frame, just before it is painted.

#include "core/core/Object.h"

#include <array>
#include <vector>

namespace tidewheel::toolkit {

class Component;

class Validation : public Object {
public:
    enum Pass { Properties, Measure, LayOut };

    static Validation& instance();

    // Ignored for a component that is not built yet: building asks for all three.
    void request(Component& component, Pass pass);
    void callAfter(std::function<void()> callback);
    void runPasses();

private:
    void schedule();
    void onFrame();
    bool runFirstPendingPass();
    static void run(Component& component, Pass pass);

    std::array<std::vector<Weak<Component>>, 3> _waiting;
    std::vector<std::function<void()>> _callbacks;
    bool _isScheduled = false;
};

}  // namespace tidewheel::toolkit
