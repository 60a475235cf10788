/*
 * Joins a test's seeds with the stored cases in the folder named after that test and passes them
 * to the linked engine, turning an escaped exception into a failed expectation.
 */
#include "fuzz/Fuzz.h"

#include "core/io/Files.h"
#include "support/core/Fixtures.h"

#include <QDirIterator>

#include <gtest/gtest.h>

namespace tidewheel {

void fuzz(const QByteArrayList& seeds, const FuzzTarget& target) {
    ASSERT_FALSE(seeds.isEmpty());
    const QString name = testing::UnitTest::GetInstance()->current_test_info()->name();
    runFuzzEngine(seeds + filesBelow(fixturePath("fuzz/" + name), "*"),
                  [&](const QByteArray& input) { EXPECT_NO_THROW(target(input)); });
}

QByteArrayList filesBelow(const QString& folder, const QString& pattern) {
    QStringList paths;
    for (QDirIterator files(folder, {pattern}, QDir::Files, QDirIterator::Subdirectories); files.hasNext();)
        paths.append(files.next());
    // Directory order is not guaranteed, and the brief engine's choices depend on the order of the
    // corpus.
    paths.sort();
    QByteArrayList contents;
    for (const QString& path : paths)
        contents.append(Files::read(path).value());
    return contents;
}

}  // namespace tidewheel
