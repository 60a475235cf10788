// What reading JSON costs for the two largest shapes that the gateway accepts: a record of many small members, as a
// large metadata save, and a list of many empty lists, which makes the most values for its length.

#include "core/core/Json.h"

#include <benchmark/benchmark.h>

namespace tidewheel {
namespace {

QByteArray manyMembers() {
    QByteArray json = "{";
    for (int number = 0; number < 950'000; ++number)
        json += (number ? ",\"k" : "\"k") + QByteArray::number(number).rightJustified(6, '0') + "\":\"abcd\"";
    return json + '}';
}

QByteArray manyEmptyLists() {
    QByteArray json = "[";
    for (int number = 0; number < 5'000'000; ++number)
        json += number ? ",[]" : "[]";
    return json + ']';
}

void read(benchmark::State& state, const QByteArray& json) {
    for ([[maybe_unused]] auto round : state)
        benchmark::DoNotOptimize(parseJson(json));
    state.SetBytesProcessed(state.iterations() * json.size());
}

BENCHMARK_CAPTURE(read, manyMembers, manyMembers())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read, manyEmptyLists, manyEmptyLists())->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tidewheel

BENCHMARK_MAIN();
