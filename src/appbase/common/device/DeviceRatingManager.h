#pragma once

// Rates how fast the device draws, from 0 to 5. The benchmark runs once an installation: its result is stored, and
// reused for as long as the settings and the revision of the rules stay the same.

#include "appbase/component/display/DisplayObjectAutoLoader.h"

#include <QList>

namespace tidewheel::app::common {

class DeviceManagerEvent : public EventKind<DeviceManagerEvent> {
public:
    static constexpr auto BENCHMARK_COMPLETED = "deviceManagerBenchmarkCompleted";
    static constexpr auto DEVICE_INFO_READY = "deviceManagerDeviceInfoReady";

    using EventKind::EventKind;
};

struct DeviceRatingSettings {
    component::DisplayObjectSource displayObjectSource;
    // The number of timed runs.
    int iterations = 0;
    // In milliseconds, ascending. The rating is the number of them that the mean time does not exceed.
    QList<int> thresholds;

    QString toString() const;
    bool sameAs(const QString& text) const { return text == toString(); }
};

class DeviceRatingManager : public EventDispatcher {
public:
    static constexpr auto STORE_NAME = "savedDeviceRating";

    enum class StoredRating { Use, Discard };

    explicit DeviceRatingManager(DeviceRatingSettings settings) : _settings(std::move(settings)) {}

    static QString revision() { return "1"; }
    const DeviceRatingSettings& settings() const { return _settings; }
    void setSettings(DeviceRatingSettings settings) { _settings = std::move(settings); }

    // Ends with BENCHMARK_COMPLETED, inside the call for a stored rating. Does nothing once the rating is known.
    void runBenchmark(StoredRating stored = StoredRating::Use);
    // Clears the stored rating, not the one in memory.
    static void reset();
    int rateDevice(int meanTime) const;

    bool isBenchmarkCompleted() const { return _result.has_value(); }
    // Reading one of these starts the benchmark if need be, and gives 0 until it has ended.
    int deviceRating() { return result().rating; }
    int benchmarkAverageTime() { return result().meanTime; }
    int firstIterationOverhead() { return result().firstIterationOverhead; }

private:
    struct Result {
        int meanTime = 0;
        int rating = 0;
        int firstIterationOverhead = 0;
    };

    Result result();
    std::optional<Result> storedResult() const;
    void store(const Result& result) const;
    void launchRenderTest(const component::DisplayObjectAutoLoaderEvent& event);
    void complete(const Result& result);

    DeviceRatingSettings _settings;
    std::optional<Result> _result;
    Ref<component::DisplayObjectAutoLoader> _loader;
};

using IDeviceRatingManager = DeviceRatingManager;

}  // namespace tidewheel::app::common
