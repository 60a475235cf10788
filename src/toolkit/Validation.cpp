/*
 * Queues components for the three passes and works the queues off in each frame that has requests.
 * Properties and layout go from the root down, measuring from the leaves up. Each round runs one
 * pass and then looks again from Properties on, so what a pass asks for is done in the same frame.
 * Callbacks run between two such runs, the second of which handles what they changed.
 */
#include "toolkit/Validation.h"

#include "core/core/Error.h"
#include "core/core/FrameTicker.h"
#include "core/core/Log.h"
#include "toolkit/Component.h"

namespace tidewheel::toolkit {
namespace {

constexpr Logger logger("Validation");

// A layout that never settles must not freeze the application.
constexpr int MOST_ROUNDS = 1000;

int depthOf(const DisplayObject& object) {
    return object.parent() ? 1 + depthOf(*object.parent()) : 0;
}

}  // namespace

Validation& Validation::instance() {
    static Immortal<Ref<Validation>> validation(make<Validation>());
    return **validation;
}

void Validation::request(Component& component, Pass pass) {
    // The flag keeps a component in each queue at most once. run() clears it before the work, so a
    // component may ask for the same pass again from within it.
    if (!component.isInitialized() || std::exchange(component._awaitsPass[pass], true))
        return;
    _waiting[pass].emplace_back(&component);
    schedule();
}

void Validation::callAfter(std::function<void()> callback) {
    _callbacks.push_back(std::move(callback));
    schedule();
}

void Validation::schedule() {
    if (!std::exchange(_isScheduled, true))
        FrameTicker::instance().addEventListener(Event::ENTER_FRAME, this, &Validation::onFrame, {FrameTicker::LAYOUT});
}

void Validation::onFrame() {
    // Staying on for an idle frame keeps up with a tween, which asks anew in the course of each frame.
    if (!std::exchange(_isScheduled, false)) {
        FrameTicker::instance().removeEventListeners(this);
        return;
    }
    runPasses();
    // The list is taken out first, so a callback added by a callback waits for the next frame.
    for (const auto& callback : std::exchange(_callbacks, {}))
        guarded(callback);
    runPasses();
}

void Validation::runPasses() {
    for (int round = 0; round < MOST_ROUNDS; ++round) {
        if (!runFirstPendingPass())
            return;
    }
    logger.warn("the layout does not settle");
}

bool Validation::runFirstPendingPass() {
    for (const Pass pass : {Properties, Measure, LayOut}) {
        if (_waiting[pass].empty())
            continue;
        // A component at depth 3 has the key -3 when measuring and comes before its parent at -2.
        // Components destroyed since the request drop out.
        std::multimap<int, Ref<Component>> ordered;
        for (const Weak<Component>& observed : std::exchange(_waiting[pass], {})) {
            if (const Ref<Component> component = observed.lock())
                ordered.emplace(pass == Measure ? -depthOf(*component) : depthOf(*component), component);
        }
        for (const auto& entry : ordered)
            guarded([&] { run(*entry.second, pass); });
        return true;
    }
    return false;
}

void Validation::run(Component& component, Pass pass) {
    component._awaitsPass[pass] = false;
    if (pass == Properties)
        component.commitProperties();
    else if (pass == Measure)
        component.runMeasure();
    else
        component.layOut(component.size());
}

}  // namespace tidewheel::toolkit
