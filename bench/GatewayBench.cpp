// What the gateway's calls cost, apart from its socket: a sign-up beside the bare derivation of its digest, each
// taken in turn in one run, so that other work on the machine weighs on both alike.

#include "core/core/Json.h"
#include "gateway/Catalogue.h"
#include "gateway/Gateway.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <ctime>

namespace tidewheel {
namespace {

constexpr int ITERATIONS = 100'000;

double processorSeconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
}

void bareDerivation() {
    const QByteArray password = "open sesame";
    const QByteArray salt = "5f0c2e9a41d7b3866ac01e2f9d4b7a13";
    unsigned char digest[32];
    PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()), reinterpret_cast<const unsigned char*>(salt.data()),
                      int(salt.size()), ITERATIONS, EVP_sha256(), sizeof digest, digest);
    benchmark::DoNotOptimize(digest);
}

// Each round signs up one new family, and derives one digest alone.
void signUpBesideItsDigest(benchmark::State& state) {
    const QTemporaryDir folder;
    gateway::Gateway gateway(folder.filePath("gateway.sqlite"));
    const QString key = gateway::Catalogue().applicationKey();
    double signingUp = 0;
    double deriving = 0;
    int count = 0;
    for ([[maybe_unused]] auto round : state) {
        const QByteArray body = toJson(Value::record({{"application_key", key},
                                                      {"email", QString("family%1@example.org").arg(count++)},
                                                      {"password", "open sesame"}}));
        const double start = processorSeconds();
        const gateway::Response answer = gateway.post("/account/create", body);
        const double between = processorSeconds();
        bareDerivation();
        signingUp += between - start;
        deriving += processorSeconds() - between;
        if (!answer.body.contains("Success"))
            state.SkipWithError("a sign-up failed");
    }
    state.counters["sign-up ms"] = signingUp / count * 1e3;
    state.counters["digest ms"] = deriving / count * 1e3;
    state.counters["sign-up / digest"] = signingUp / deriving;
}

BENCHMARK(signUpBesideItsDigest)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
}  // namespace tidewheel

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
