/*
 * Checks the shared registry, which finds entries by key and type, and the shared event bus, which
 * holds events while asleep. Both are reached through static calls. Entries are replaced or
 * removed under the same key, and the bus is put to sleep and woken by events sent over the bus
 * itself.
 */
#include "appbase/moxcommon/context/MoxCommonContext.h"
#include "appbase/moxcommon/manager/IAdvertiserManager.h"
#include "appbase/moxcommon/manager/ITrackingManager.h"
#include "support/core/RuntimeTest.h"

namespace tidewheel::moxcommon {
namespace {

using testing::ElementsAre;
using SharedContext = RuntimeTest;

TEST_F(SharedContext, AnEntryIsFoundOnlyAsWhatItIs) {
    EXPECT_FALSE(MoxCommonContext::isInjected("key"));
    MoxCommonContext::inject("key", make<DefaultAdvertiserManager>());
    EXPECT_TRUE(MoxCommonContext::retreive<IAdvertiserManager>("key"));
    // Asking for a type the entry does not have gives nothing and leaves the entry in place.
    EXPECT_FALSE(MoxCommonContext::retreive<ITrackingManager>("key"));

    // Replaces the object under the same key. A false value still counts as injected; injecting
    // null is what removes an entry.
    MoxCommonContext::injectValue("key", false);
    EXPECT_TRUE(MoxCommonContext::isInjected("key"));
    EXPECT_FALSE(MoxCommonContext::retreive<IAdvertiserManager>("key"));
    MoxCommonContext::inject("key", nullptr);
    EXPECT_FALSE(MoxCommonContext::isInjected("key"));
}

TEST_F(SharedContext, TheBusReplaysWhatItHeldBeforeAnyoneElseHearsOfTheWakeUp) {
    const EventRecorder heard(MoxCommonContext::model(),
                              {"first", "second", "synchCompleted", MoxCommonContextEvent::WAKE_UP});
    MoxCommonContext::dispatch(MoxCommonContextEvent(MoxCommonContextEvent::SLEEP));
    for (const auto* type : {"first", "synchCompleted", "second"})
        MoxCommonContext::dispatch(Event(type));
    // "synchCompleted" passes straight through a sleeping bus, so it overtakes "first", which was
    // sent before it.
    EXPECT_THAT(heard.types(), ElementsAre("synchCompleted"));

    MoxCommonContext::dispatch(MoxCommonContextEvent(MoxCommonContextEvent::WAKE_UP));
    // The held events come out ahead of WAKE_UP, so a listener to the wake-up finds them already
    // delivered.
    EXPECT_THAT(heard.types(), ElementsAre("synchCompleted", "first", "second", MoxCommonContextEvent::WAKE_UP));
}

}  // namespace
}  // namespace tidewheel::moxcommon
