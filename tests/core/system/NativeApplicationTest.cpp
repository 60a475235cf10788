/*
 * Checks that invocations made while nobody listens are kept and handed to the first listener,
 * with the latest one last, even after the clock has moved on.
 */
#include "core/system/NativeApplication.h"
#include "support/core/RuntimeTest.h"

namespace tidewheel {
namespace {

using Invocations = RuntimeTest;

TEST_F(Invocations, AreHeldUntilTheFirstSubscriber) {
    NativeApplication& application = NativeApplication::instance();
    application.invoke({});
    application.invoke({"game://fromApp=1"});
    advance(1000);
    const EventRecorder heard(&application, {InvokeEvent::INVOKE});
    settle();
    ASSERT_EQ(heard.count(), 2);
    EXPECT_EQ(heard.last<InvokeEvent>().arguments(), QStringList{"game://fromApp=1"});
}

}  // namespace
}  // namespace tidewheel
