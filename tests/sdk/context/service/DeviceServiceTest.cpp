/*
 * Checks that a device is registered with the gateway once and that a later call, even after a
 * restart, is answered from what was kept. It also follows the session's device key, which a good
 * answer sets, a failure leaves alone and an empty answer clears.
 */
#include "sdk/context/service/device/SDKPlatformDeviceService.h"
#include "support/sdk/FamilyTest.h"

namespace tidewheel::platform::sdk {
namespace {

using DeviceServiceTest = FamilyTest;

TEST_F(DeviceServiceTest, RegistersOnceAndThenAnswersInsideTheCall) {
    gateway.answer("device.register", json("{'registration': {'id': 4, 'device_transformed_key': 'issued'}}"));
    complete(service()->device(), "deviceRegisterCompleted", [&] { service()->device()->register_("tablet"); });
    restartContext();
    EventRecorder events(service()->device(), {"serviceBusy", "serviceNotBusyAnymore", "deviceRegisterCompleted"});
    events.listen(session(), {"deviceRegistered"});

    service()->device()->register_("tablet");

    // Nothing waits between the call and this check, so all four events must have fired before
    // register_ returned. The session's event comes ahead of the completion.
    EXPECT_THAT(events.types(), testing::ElementsAre("serviceBusy", "serviceNotBusyAnymore", "deviceRegistered",
                                                     "deviceRegisterCompleted"));
    EXPECT_EQ(events.last<SDKDeviceRegisterEvent>().deviceRegistration()->id(), 4);
    EXPECT_EQ(session()->deviceKey(), "issued");
    EXPECT_EQ(gateway.calls().size(), 1);
}

TEST_F(DeviceServiceTest, AFailureKeepsTheKeyAndAnEmptyAnswerDropsIt) {
    const auto devices = service()->device();
    session()->setDeviceKey("earlier");
    gateway.setCondition(Condition::Down);
    EXPECT_EQ(failure(devices, [&] { devices->register_("tablet"); }), "unknownException");
    EXPECT_EQ(session()->deviceKey(), "earlier");

    gateway.setCondition(Condition::Up);
    // An answer without a registration still counts as a success.
    gateway.answer("device.register");
    complete(devices, "deviceRegisterCompleted", [&] { devices->register_("tablet"); });
    EXPECT_FALSE(session()->deviceKey());
}

}  // namespace
}  // namespace tidewheel::platform::sdk
