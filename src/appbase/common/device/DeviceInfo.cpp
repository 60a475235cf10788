/*
 * Answers questions about the device, mostly from the facts that Device reports at the time of the
 * call. What costs more is kept: the camera test, whose result is shared by the whole process, and
 * the screen size, which is guessed on first reading unless it was set. The rating comes from the
 * rating manager, which init() starts; its end reaches onRated(), which tells the listeners here
 * with DEVICE_INFO_READY.
 */
#include "appbase/common/device/DeviceInfo.h"

#include "core/core/Log.h"
#include "core/system/Device.h"
#include "stage/display/Stage.h"
#include "toolkit/Application.h"

namespace tidewheel::app::common {

namespace {

constexpr Logger logger("DeviceInfo");

constexpr double REFERENCE_SURFACE = 1024 * 768;
constexpr double HIGH_RES_SHARE_OF_SURFACE = 0.66;
constexpr double HIGH_RES_DPI = 240;

DeviceRatingSettings ratingSettings() {
    return {.displayObjectSource = component::DisplayObjectSource::path("/../razover/benchmark/benchmark.clip"),
            .iterations = 5,
            .thresholds = {50, 150, 200, 300, 500}};
}

bool isAndroid() {
    return DeviceOS::isAndroid(Device::facts().version, Device::facts().manufacturer);
}

struct Cameras {
    bool tested = false;
    bool usable = false;
    int count = 0;
} cameras;

const Cameras& testedCameras() {
    if (!cameras.tested)
        CameraInfo::rerun();
    return cameras;
}

}  // namespace

bool CameraInfo::hasCamera() {
    return testedCameras().usable;
}

int CameraInfo::nbCameras() {
    return testedCameras().count;
}

void CameraInfo::rerun() {
    // Set before the test, so that a camera that fails to open is not tried again at every read,
    // only by another rerun().
    cameras.tested = true;
    try {
        cameras.usable = World::get<Device>().canOpenCamera(0);
    } catch (const Error&) {
        logger.warn("error while trying to validate camera");
        cameras.usable = false;
    }
    if (cameras.usable)
        cameras.count = int(Device::facts().cameraNames.size());
}

DeviceInfo::DeviceInfo() : _rating(make<DeviceRatingManager>(ratingSettings())) {}

void DeviceInfo::init() {
    // Registered first, since a stored rating completes inside runBenchmark() and its event would
    // be missed.
    _rating->addEventListener(DeviceManagerEvent::BENCHMARK_COMPLETED, this, &DeviceInfo::onRated);
    _rating->runBenchmark();
}

// Ratings 0 to 2 give Low, 3 and 4 Medium, 5 High.
StageQuality DeviceInfo::quality() const {
    if (isLowEndDevice())
        return StageQuality::Low;
    return deviceRating() < 5 ? StageQuality::Medium : StageQuality::High;
}

component::Size DeviceInfo::screenSize() const {
    // A guess is kept like a set size; setScreenSize() without a value drops it, and the next read
    // guesses anew.
    if (!_screenSize) {
        const QSizeF guess =
            DeviceOS::isDesktop(os()) ? toolkit::TopLevel::instance().screen().size() : Device::facts().screenSize;
        _screenSize = {guess.width(), guess.height()};
        _screenSize->setAspectRatio(AspectRatio::LANDSCAPE);
    }
    return *_screenSize;
}

void DeviceInfo::setScreenSize(std::optional<component::Size> size) {
    _screenSize = size;
    // Inches set for the old size no longer hold, so they are worked out again: 1024 pixels at 132
    // dpi give about 7.8.
    _screenInches.reset();
}

double DeviceInfo::screenInches() const {
    return _screenInches.value_or(std::max(screenSize().width, screenSize().height) / Device::facts().screenDpi);
}

bool DeviceInfo::isHighRes() {
    const DeviceFacts& facts = Device::facts();
    const double surface = double(facts.screenSize.width()) * facts.screenSize.height();
    // Both must hold. The surface needed is about 519045 pixels: 960 x 640 has 614400 and passes,
    // 800 x 480 has 384000 and does not.
    return facts.screenDpi >= HIGH_RES_DPI && surface >= HIGH_RES_SHARE_OF_SURFACE * REFERENCE_SURFACE;
}

QString DeviceInfo::os() {
    if (isAndroid())
        return DeviceOS::ANDROID;
    for (const auto* identifier : {DeviceOS::IOS, DeviceOS::MAC, DeviceOS::WINDOWS}) {
        if (DeviceOS::matches(Device::facts().os, identifier))
            return identifier;
    }
    return DeviceOS::UNKNOWN;
}

QString DeviceInfo::model() {
    if (DeviceOS::isDesktop(os()))
        return DeviceModel::GENERIC_DESKTOP;
    if (isAndroid())
        return DeviceModel::GENERIC_ANDROID;
    // Such as "iPhone OS 6.1 iPad3,1".
    const QString& system = Device::facts().os;
    // The words count from 0, so the text above gives "iPad3,1"; a text of fewer than four words
    // gives an empty model.
    return system.contains("iPhone OS") ? system.section(' ', 3, 3) : DeviceModel::UNKNOWN;
}

bool DeviceInfo::isModel(const QString& name) {
    // Every text contains the empty one, so an empty name would otherwise fit any device.
    return !name.isEmpty() && model().contains(name, Qt::CaseInsensitive);
}

void DeviceInfo::onRated() {
    logger.info("Benchmarking took {0}ms, device rated {1}", benchmarkAverageTime(), deviceRating());
    dispatchEvent(DeviceManagerEvent(DeviceManagerEvent::DEVICE_INFO_READY));
}

}  // namespace tidewheel::app::common
