// What reading JSON costs for the two largest shapes that the gateway accepts: a record of many small members, as a
// large metadata save, and a list of many empty lists, which makes the most values for its length; and what reading
// and writing cost for stored data saved into, whose changed member comes last, out of the order of the rest.

#include "core/core/Json.h"

#include <benchmark/benchmark.h>

namespace tidewheel {
namespace {

QByteArray membersOpened(int count) {
    QByteArray json = "{";
    for (int number = 0; number < count; ++number)
        json += (number ? ",\"k" : "\"k") + QByteArray::number(number).rightJustified(6, '0') + "\":\"abcd\"";
    return json;
}

QByteArray manyMembers() {
    return membersOpened(950'000) + '}';
}

// As much as an account keeps.
QByteArray savedInto() {
    return membersOpened(245'000) + R"(,"extra":1})";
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

void write(benchmark::State& state, const QByteArray& json) {
    const Value value = parseJson(json);
    for ([[maybe_unused]] auto round : state)
        benchmark::DoNotOptimize(toJson(value));
    state.SetBytesProcessed(state.iterations() * json.size());
}

BENCHMARK_CAPTURE(read, manyMembers, manyMembers())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read, manyEmptyLists, manyEmptyLists())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read, savedInto, savedInto())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(write, savedInto, savedInto())->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tidewheel

BENCHMARK_MAIN();
