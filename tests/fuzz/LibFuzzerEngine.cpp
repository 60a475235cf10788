// The engine of tools/fuzz, which names a folder in LIBFUZZER_CORPUS and gives LIBFUZZER_OPTIONS. libFuzzer ends the
// process, so a process runs one target.

#include "core/io/Files.h"
#include "fuzz/Fuzz.h"

#include <gtest/gtest.h>

extern "C" int LLVMFuzzerRunDriver(int* argc, char*** argv, int (*callback)(const std::uint8_t*, std::size_t));

namespace tidewheel {
namespace {

const FuzzTarget* currentTarget = nullptr;

int runInput(const std::uint8_t* bytes, std::size_t size) {
    (*currentTarget)(QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(size)));
    // libFuzzer keeps an input only when the process dies of it.
    if (testing::Test::HasFailure())
        std::abort();
    return 0;
}

}  // namespace

void runFuzzEngine(const QByteArrayList& corpus, const FuzzTarget& target) {
    const QString folder = qEnvironmentVariable("LIBFUZZER_CORPUS");
    ASSERT_FALSE(folder.isEmpty()) << "Start this program with tools/fuzz";
    for (qsizetype index = 0; index < corpus.size(); ++index)
        ASSERT_TRUE(Files::write(folder + "/seed-" + QString::number(index), corpus[index]));

    QByteArrayList words = QByteArrayList{"libfuzzer", folder.toLocal8Bit()} + qgetenv("LIBFUZZER_OPTIONS").split(' ');
    std::vector<char*> arguments;
    for (QByteArray& word : words)
        arguments.push_back(word.data());
    int argc = int(arguments.size());
    char** argv = arguments.data();
    currentTarget = &target;
    LLVMFuzzerRunDriver(&argc, &argv, runInput);
}

}  // namespace tidewheel
