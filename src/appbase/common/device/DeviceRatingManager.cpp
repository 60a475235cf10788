/*
 * Times the drawing of a loaded display object, turns the mean time into a rating and keeps both
 * in a local store. runBenchmark() first looks in memory, then in the store, and only then loads
 * the display object, whose arrival leads to launchRenderTest(). Both the stored and the measured
 * path end in complete(), which sets the result and announces it.
 */
#include "appbase/common/device/DeviceRatingManager.h"

#include "appbase/component/display/ModdedRenderTest.h"
#include "core/core/Log.h"
#include "core/core/Text.h"
#include "core/io/LocalStore.h"

namespace tidewheel::app::common {

using component::DisplayObjectAutoLoaderEvent;

namespace {

constexpr Logger logger("DeviceRatingManager");

// Names of the stored fields, shared by store() and storedResult(). After a renaming, records
// written earlier no longer pass the checks.
constexpr auto TIME = "time";
constexpr auto RATING = "rating";
constexpr auto REVISION = "revision";
constexpr auto SETTINGS = "settingsString";
constexpr auto OVERHEAD = "firstIterationOverhead";

}  // namespace

QString DeviceRatingSettings::toString() const {
    // This text is what a stored rating is matched against, so a change to the source's name, the
    // iterations or a threshold makes the benchmark run again.
    return substitute("{0}|{1}|{2}", {displayObjectSource.name(), iterations, Value::listOf(thresholds)});
}

void DeviceRatingManager::runBenchmark(StoredRating stored) {
    if (stored == StoredRating::Discard)
        reset();
    // Discard has cleared only the store by now, so a result in memory still ends the call here.
    if (_result)
        return;
    if (const auto result = storedResult()) {
        complete(*result);
        return;
    }
    if (_loader)
        _loader->dispose();
    else
        _loader = make<component::DisplayObjectAutoLoader>();
    // Listening comes before setSource(), so content that is ready at once is not missed.
    _loader->addEventListener(DisplayObjectAutoLoaderEvent::CONTENT_READY, this,
                              &DeviceRatingManager::launchRenderTest);
    _loader->setSource(_settings.displayObjectSource);
}

void DeviceRatingManager::reset() {
    LocalStore::open(STORE_NAME)->clear();
}

int DeviceRatingManager::rateDevice(int meanTime) const {
    // With thresholds 20, 30, 40, 60 and 100, a mean of 35 is within the last three and rates 3. A
    // mean equal to a threshold counts as within it.
    return int(std::ranges::count_if(_settings.thresholds, [&](int threshold) { return meanTime <= threshold; }));
}

DeviceRatingManager::Result DeviceRatingManager::result() {
    // A stored rating is completed inside this call, so the next line can already return it.
    runBenchmark();
    return _result.value_or(Result());
}

std::optional<DeviceRatingManager::Result> DeviceRatingManager::storedResult() const {
    const Value record = LocalStore::open(STORE_NAME)->data();
    if (record[REVISION] != revision() || !_settings.sameAs(record[SETTINGS].textOr()))
        return std::nullopt;
    if (!record[TIME].isNumber() || !record[RATING].isNumber() || !record[OVERHEAD].isNumber()) {
        logger.warn("Invalid stored data; the benchmark runs again");
        return std::nullopt;
    }
    return Result{record[TIME].toInt(), record[RATING].toInt(), record[OVERHEAD].toInt()};
}

void DeviceRatingManager::store(const Result& result) const {
    const auto record = LocalStore::open(STORE_NAME);
    record->set(TIME, result.meanTime);
    record->set(RATING, result.rating);
    record->set(REVISION, revision());
    record->set(SETTINGS, _settings.toString());
    record->set(OVERHEAD, result.firstIterationOverhead);
    record->flush();
}

void DeviceRatingManager::launchRenderTest(const DisplayObjectAutoLoaderEvent& event) {
    component::ModdedRenderTest test(event.content());
    const int meanTime = int(test.meanTime(_settings.iterations));
    // The overhead is how much longer the first run took than the mean: 90 against 35 gives 55. It
    // is negative when the first run was the quicker one.
    const Result result{meanTime, rateDevice(meanTime), test.firstRunTime() - meanTime};
    _loader->dispose();
    // Stored before the event goes out, so listeners find the record already written.
    store(result);
    complete(result);
}

void DeviceRatingManager::complete(const Result& result) {
    // Set before the event, since a listener that reads deviceRating() would otherwise get 0 and
    // start another benchmark.
    _result = result;
    dispatchEvent(DeviceManagerEvent(DeviceManagerEvent::BENCHMARK_COMPLETED));
}

}  // namespace tidewheel::app::common
