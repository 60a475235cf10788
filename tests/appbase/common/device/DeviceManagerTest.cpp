/*
 * Checks how DeviceManager picks a device profile, finds the configs that depend on it and rates
 * the device. A test that needs particular device facts sets them with useDevice(), runs detect(),
 * and then looks at the manager, the stored rating or the log. Some tests go round the manager and
 * question the rating, device or camera classes directly.
 */
#include "appbase/common/device/DeviceManager.h"
#include "core/io/Files.h"
#include "core/io/LocalStore.h"
#include "core/io/TextBundles.h"
#include "core/system/Device.h"
#include "stage/display/Stage.h"
#include "support/core/RuntimeTest.h"
#include "support/core/StandIns.h"

namespace tidewheel::app::common {
namespace {

using component::Size;

// GoogleTest builds a new fixture for each test, so the manager and the count start afresh.
class DeviceDetection : public RuntimeTest {
protected:
    // The manager already exists here, because member initializers run before the constructor's
    // body.
    DeviceDetection() {
        manager->onInitialized.add(owner(), [this] { ++initializations; });
    }

    // Replaces the Device of the whole World, so it comes before the detection that is to see it.
    static void useDevice(DeviceFacts facts) { World::set<Device>(make<Device>(std::move(facts))); }
    static Ref<LocalStore> storedRating() { return LocalStore::open(DeviceRatingManager::STORE_NAME); }

    void detect(DeviceManager::Resource resource = "./device-config.xml") {
        manager->initialize(std::move(resource), Size{1024, 768});
        // The wait ends once there is a profile, which can be before onInitialized fires. A failed
        // assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(until([&] { return manager->deviceProfile() != nullptr; }));
    }

    Ref<DeviceManager> manager = make<DeviceManager>();
    int initializations = 0;
};

TEST_F(DeviceDetection, TheShippedProfileWithTheMostPointsWinsAndOfEqualsTheLast) {
    useDevice({.screenDpi = 320});
    detect();
    // At 320 dpi a width of 1599 is just under 5 inches and 1600 is exactly 5, so the last two
    // cases stand on either side of the step from phone to tablet.
    const std::pair<Size, QString> cases[] = {{{1136, 640}, "phone iPhone5"},
                                              {{960, 640}, "phone iPhone4"},
                                              {{1024, 600}, "tablet iPad"},
                                              {{1024, 640}, "phone iPhone5"},
                                              {{1599, 800}, "phone defaultDeviceProfile"},
                                              {{1600, 800}, "tablet defaultDeviceProfile"}};
    for (const auto& [size, expected] : cases) {
        manager->setScreenSize(size);
        EXPECT_EQ(manager->deviceProfile()->deviceFamily() + ' ' + manager->deviceProfile()->id(), expected);
    }
    // One from detect() and one from each of the six changes of screen size.
    EXPECT_EQ(initializations, 7);
}

TEST_F(DeviceDetection, EachCriterionScoresAndAnExclamationMarkReversesIt) {
    // With the width of 1024 that detect() passes, 128 dpi makes a screen of 8 inches: a maximum
    // of 8 still fits, a minimum of 8.1 does not.
    useDevice({.version = "AND 4,1", .manufacturer = "Android Linux", .screenDpi = 128});
    detect();
    const DeviceProfileMatchTester tester{.deviceInfo = manager->deviceInfo()};
    // "1024.0" earns nothing on a screen 1024 wide, so the resolution is not compared as a number.
    // An unreadable number or an unknown criterion earns nothing either.
    const std::tuple<QString, QString, int> cases[] = {{"screenResolutionX", "1024.0", 0},
                                                       {"maxScreenInches", "8in", 1},
                                                       {"minScreenInches", "8.1", 0},
                                                       {"maxDeviceRating", "4", 0},
                                                       {"minDeviceRating", "5.9", 1},
                                                       {"minDeviceRating", "high", 0},
                                                       {"os", "Android", 1},
                                                       {"os", "", 1},
                                                       {"colour", "red", 0}};
    for (const auto& [name, value, points] : cases) {
        SCOPED_TRACE((name + '=' + value).toStdString());
        EXPECT_EQ(tester.getDeviceMatchRating({{name, value}}), points);
        // The reversal holds for failures too: "!red" for the unknown "colour" earns a point.
        EXPECT_EQ(tester.getDeviceMatchRating({{name, '!' + value}}), 1 - points);
    }
}

TEST_F(DeviceDetection, AConfigIsTheProfilesOrElseItsFamilys) {
    TextBundles::setLocaleChain({"fr_FR"});
    detect(XmlElement::parse(R"(<root>
        <deviceProfiles><deviceFamily name="tablet"><deviceProfile id="iPad" screenResolutionX="1024"/></deviceFamily></deviceProfiles>
        <deviceConfigs><config id="art">
            <profile id="tablet" scale="2"/> <profile id="iPad" scale="1">{locale}/{locale}</profile>
        </config></deviceConfigs></root>)"));
    // Only the first {locale} is replaced.
    EXPECT_EQ(manager->getConfig("art").source(), "fr_FR/{locale}");
    EXPECT_EQ(manager->getConfig("art").properties(), (Attributes{{"scale", "1"}}));
    // This width no longer earns the iPad its point, so the entry of the tablet family answers.
    manager->setScreenSize({2000, 1000});
    EXPECT_EQ(manager->getConfig("art").properties()["scale"], "2");
    // Here neither the profile nor its family has an entry. That gives empty properties, whereas a
    // config id that does not exist throws.
    manager->setScreenSize({200, 100});
    EXPECT_TRUE(manager->getConfig("art").properties().isEmpty());
    EXPECT_THROW(manager->getConfig("sound"), Error);
}

TEST_F(DeviceDetection, AMissingOrIllFormedConfigurationLeavesTheDefaultProfile) {
    // The deviceProfiles element is never closed, which makes the file ill-formed.
    ASSERT_TRUE(Files::write(scratchFolder() + "/bad.xml", "<root><deviceProfiles></root>"));
    for (const QString& path : {QString("./missing.xml"), Files::addressOf(scratchFolder() + "/bad.xml")}) {
        detect(path);
        EXPECT_EQ(manager->deviceProfile()->id(), "defaultDeviceProfile");
    }
    // A failure still completes the initialization, once for each path, so listeners are not left
    // waiting.
    EXPECT_EQ(initializations, 2);
    EXPECT_EQ(logged().count("Error initializing DeviceManager"), 2);
}

TEST_F(DeviceDetection, ItWaitsForAndroidsOwnReader) {
    // The extension is installed before detect(), so that the manager finds it when it starts.
    const auto reader = install<NativeExtensions, FakeExtensions>()->add(DeviceManager::ANDROID_INFO_EXTENSION_ID);
    detect();
    // The profile is there by now, but onInitialized is held back until the reader reports
    // "parsed".
    EXPECT_EQ(initializations, 0);
    reader->sendStatus("parsed");
    EXPECT_EQ(initializations, 1);
}

TEST_F(DeviceDetection, TheRatingIsMeasuredOnceAndAgainOnlyWhenItsRecordNoLongerFits) {
    detect();
    EXPECT_FALSE(logged().contains("DisplayObjectAutoLoader") || logged().contains("too large"));
    // The record keeps the settings it was measured with: the clip, the 5 and the thresholds.
    EXPECT_EQ(storedRating()->get("settingsString"), "/../razover/benchmark/benchmark.clip|5|50,150,200,300,500");
    // A rating of 3 differs from the measured 5, so it shows later whether the record was used.
    // Writing and closing the stores makes the next reading come from what was saved.
    storedRating()->set("rating", 3);
    LocalStore::writePending();
    LocalStore::closeAll();

    manager->initialize("./device-config.xml");
    // No wait is needed: with a fitting record the initialization is complete when initialize()
    // returns.
    EXPECT_EQ(initializations, 2);
    EXPECT_EQ(manager->deviceInfo()->quality(), StageQuality::Medium);

    // Each pass spoils one field and stores a rating of 0. Getting 5 back, both in the device info
    // and in the store, proves a new measurement.
    for (const auto* field : {"revision", "settingsString", "time"}) {
        storedRating()->set("rating", 0);
        storedRating()->set(field, "other");
        detect();
        EXPECT_EQ(manager->deviceInfo()->deviceRating(), 5) << field;
        EXPECT_EQ(storedRating()->get("rating"), 5);
    }
}

TEST_F(DeviceDetection, ATimeOnAThresholdGetsTheHigherRatingAndAMissingClipDoesNotHoldItUp) {
    const auto rating = make<DeviceRatingManager>(
        DeviceRatingSettings{component::DisplayObjectSource::path("/missing.clip"), 5, {50, 150, 200, 300, 500}});
    // A threshold belongs to the better rating: 50 still gets 5 and 51 drops to 4, while 500 is
    // the last time to get 1.
    for (const auto& [time, expected] : {std::pair{50, 5}, {51, 4}, {500, 1}, {501, 0}})
        EXPECT_EQ(rating->rateDevice(time), expected);
    rating->runBenchmark();
    EXPECT_TRUE(until([&] { return rating->isBenchmarkCompleted(); }));
}

TEST_F(DeviceDetection, SystemModelScreenAndCamerasComeFromWhatTheDeviceSays) {
    for (const DeviceFacts& standIn : {DeviceFacts::tablet(), DeviceFacts::phone()}) {
        useDevice(standIn);
        EXPECT_EQ(DeviceInfo::os(), DeviceOS::UNKNOWN);
    }
    EXPECT_FALSE(CameraInfo::hasCamera());

    // The screen is given upright, yet its width is reported as 1024, the longer side.
    useDevice({.os = "iPhone OS 6.1 ipod5,1", .screenSize = {507, 1024}, .screenDpi = 240, .cameraNames = {"a", "b"}});
    EXPECT_TRUE(DeviceInfo::isModelInRange({DeviceModel::IPHONE, DeviceModel::IPOD}));
    EXPECT_TRUE(DeviceInfo::isHighRes());
    EXPECT_EQ(make<DeviceInfo>()->screenSize().width, 1024);
    // The cameras were already asked about for the device before, so they are looked up anew.
    CameraInfo::rerun();
    EXPECT_EQ(DeviceInfo::nbCameras(), 2);

    // One pixel less on the shorter side, 506 against 507 at the same dpi, is no longer high
    // resolution. Without a model in the system's name, the device does not count as an iPhone.
    useDevice({.os = "iPhone OS 6.1", .screenSize = {1024, 506}, .screenDpi = 240});
    EXPECT_FALSE(DeviceInfo::isModel(DeviceModel::IPHONE));
    EXPECT_FALSE(DeviceInfo::isHighRes());

    // The version and manufacturer mark this as Android although the system calls itself Darwin.
    useDevice({.os = "Darwin", .version = "AND 4,1", .manufacturer = "Android"});
    EXPECT_EQ(DeviceInfo::model(), DeviceModel::GENERIC_ANDROID);
}

}  // namespace
}  // namespace tidewheel::app::common
