/*
 * Checks the event system: who hears an event, in what order, and what happens when senders,
 * listeners or the list itself change during a dispatch. A small node with a parent gives events a
 * path to travel, and short strings or lists record the order of calls. Listeners are tied to an
 * owner and end with it, and signals follow the same rule with plain arguments in place of events.
 */
#include "core/core/Signal.h"
#include "support/core/RuntimeTest.h"

namespace tidewheel {
namespace {

using testing::ElementsAre;
using Events = RuntimeTest;

class Node : public EventDispatcher {
public:
    void count() { ++heard; }

    Ref<Node> parent;
    int heard = 0;

protected:
    // Gives the dispatch its next step upwards; a node without a parent ends the path.
    EventDispatcher* eventParent() const override { return parent; }
};

TEST_F(Events, SenderAndListenerDroppedInsideTheDispatchSurviveIt) {
    const std::size_t before = Object::liveCount();
    auto sender = make<Node>();
    auto listener = make<Node>();
    // The raw pointer is captured because the Ref is reset inside the callback, while the object
    // is still needed after that.
    sender->addEventListener("go", listener.get(), [&, self = listener.get()](const Event& event) {
        sender.reset();
        listener.reset();
        self->count();
        EXPECT_FALSE(event.target()->hasEventListener("other"));
        // Both objects have lost their last outside reference, yet the dispatch keeps them until
        // it returns; only then does the count drop back.
        EXPECT_EQ(Object::liveCount(), before + 2);
    });
    sender->dispatchEvent(Event("go"));
    EXPECT_EQ(Object::liveCount(), before);
}

TEST_F(Events, AConstructorMayHandOutThisAndTheSecondPhaseReachesOverrides) {
    struct Base : Object {
        // The temporary Ref is released before construction ends, and its release must not delete
        // the object.
        Base() { const Ref<Base> handedOut = this; }
        // Runs after the whole object is built, so the virtual call reaches Derived. From Base's
        // constructor it would give "base".
        void onConstructed() override { name = describe(); }
        virtual QString describe() const { return "base"; }
        QString name;
    };
    struct Derived : Base {
        QString describe() const override { return "derived"; }
    };
    EXPECT_EQ(make<Derived>()->name, "derived");
}

TEST_F(Events, ListenersRunByPriorityThenOrderOverASnapshot) {
    const auto sender = make<Node>();
    QString order;
    ListenerId removed;
    sender->addEventListener("go", owner(),
                             [&] {
                                 order += 'b';
                                 sender->addEventListener("go", owner(), [&] { order += 'x'; });
                                 sender->removeEventListener(removed);
                             },
                             {.once = true});
    removed = sender->addEventListener("go", owner(), [&] { order += 'c'; });
    sender->addEventListener("go", owner(), [&] { order += 'a'; }, {.priority = 1});
    sender->dispatchEvent(Event("go"));
    sender->dispatchEvent(Event("go"));
    // The first round gives "abc": a goes first by priority, c still runs although b has just
    // removed it, and the new x waits. The second gives "ax", since b was for one time only and c
    // is gone.
    EXPECT_EQ(order, "abcax");
}

TEST_F(Events, AMethodIsAddedOnceAndEndsWithItsOwner) {
    const auto sender = make<Node>();
    auto listener = make<Node>();
    sender->addEventListener("go", listener.get(), &Node::count);
    // The same method for the same owner is recognised and not added twice, so one event counts
    // once.
    sender->addEventListener("go", listener.get(), &Node::count);
    sender->dispatchEvent(Event("go"));
    EXPECT_EQ(listener->heard, 1);
    sender->removeEventListener("go", listener, &Node::count);
    EXPECT_FALSE(sender->hasEventListener("go"));

    sender->addEventListener("go", listener.get(), &Node::count);
    // Dropping the owner removes its listener with no call to removeEventListener().
    listener.reset();
    EXPECT_FALSE(sender->hasEventListener("go"));
}

TEST_F(Events, CaptureAndBubbleFollowThePathUntilStopped) {
    const auto child = make<Node>();
    child->parent = make<Node>();
    QStringList heard;
    child->parent->addEventListener("go", owner(), [&] { heard << "capture"; }, {.capture = true});
    child->parent->addEventListener("go", owner(), [&] { heard << "bubble"; });
    child->addEventListener("go", owner(), [&] { heard << "target"; });
    EXPECT_TRUE(child->dispatchEvent(Event("go", {.bubbles = true})));
    // Taking the list out with exchange() leaves it empty for the second round.
    EXPECT_THAT(std::exchange(heard, {}), ElementsAre("capture", "target", "bubble"));

    child->addEventListener("go", owner(),
                            [](const Event& event) {
                                event.preventDefault();
                                // Higher priority puts this ahead of the child's other listener,
                                // so neither "target" nor "bubble" follows. The capture step came
                                // earlier and is still heard. The false result comes from
                                // preventDefault() on a cancelable event.
                                event.stopImmediatePropagation();
                            },
                            {.priority = 1});
    EXPECT_FALSE(child->dispatchEvent(Event("go", {.bubbles = true, .cancelable = true})));
    EXPECT_THAT(heard, ElementsAre("capture"));
}

TEST_F(Events, AnEventCanBeSentOnOrHeldWithItsPayload) {
    const auto first = make<Node>();
    const auto second = make<Node>();
    const EventRecorder relayed(second, {"error"});
    first->addEventListener("error", owner(), [&](const Event& event) {
        second->dispatchEvent(event);
        // Sending the event on must not change the one being handled, whose target is still the
        // first sender.
        EXPECT_EQ(event.target(), first.get());
    });
    first->dispatchEvent(ErrorEvent("error", "broken"));
    EXPECT_EQ(relayed.last<ErrorEvent>().text(), "broken");
}

TEST_F(Events, AListenersExceptionIsReportedAndTheOthersStillHear) {
    const auto sender = make<Node>();
    sender->addEventListener("go", owner(), [] { throw Error("oops"); });
    // Added after the throwing listener at the same priority, so it runs only if the exception
    // does not end the dispatch.
    sender->addEventListener("go", sender.get(), &Node::count);
    sender->dispatchEvent(Event("go"));
    EXPECT_EQ(sender->heard, 1);
    EXPECT_THAT(takeUncaughtErrors(), ElementsAre("oops"));
}

TEST_F(Events, SignalsCarryArgumentsToLivingListeners) {
    Signal<int> signal;
    auto listener = make<Node>();
    int sum = 0;
    signal.add(listener.get(), [&](int number) { sum += number; });
    signal.addOnce(owner(), [&](int number) { sum += 100 * number; });
    signal.dispatch(1);
    signal.dispatch(2);
    listener.reset();
    signal.dispatch(4);
    // The first dispatch adds 1 and 100, the second adds 2, and the third finds nobody: 103.
    EXPECT_EQ(sum, 103);
    EXPECT_EQ(signal.numListeners(), 0);
}

}  // namespace
}  // namespace tidewheel
