/*
 * Plays the game from a copy of its application folder in which one kind of file is missing,
 * garbage or cut in half, and requires that the player still ends normally. Each casualty gives a
 * pattern and the steps to play. The pattern picks the files to spoil and, unless they were only
 * cut, has to match the player's output as well, which shows that the loss was logged.
 */
#include "core/io/Files.h"
#include "endurance/EnduranceTest.h"

#include <QDir>
#include <QRegularExpression>

namespace tidewheel {
namespace {

enum class Damage { Missing, CutShort, Garbage };

// The files whose path matches, as a line of the log must, and how far the game must get without them.
struct Casualty {
    const char* name;
    const char* pattern;
    const char* steps;
};

// Scripts that several casualties share, split at the spaces into arguments of the player.
constexpr auto PLAYS = "enter=1 play=1 leave";
constexpr auto LEADS_BACK = "settle roam=1 leave";
constexpr auto SURVIVES = "wait=20 roam=1";

constexpr Casualty CASUALTIES[] = {
    {"Sounds", R"(\.mp3)", LEADS_BACK},
    {"Pictures", R"(\.png)", LEADS_BACK},
    {"Drawings", R"(\.svg)", SURVIVES},
    {"Styles", R"(\.css)", PLAYS},
    {"Texts", R"(\.properties)", PLAYS},
    {"ResultFiles", R"(getDefinition/result\.xml)", LEADS_BACK},
    {"DeviceConfiguration", R"(device-config\.xml)", SURVIVES},
    {"ContextConfiguration", R"(context-config\.xml)", SURVIVES},
    {"Levelling", R"(levelling\.xml)", SURVIVES},
    {"GameData", R"(gameData\.xml)", SURVIVES},
    {"CalendarData", R"(lv3Data\.xml)", "wait=5 tap=3 wait=20 leave"},
    {"MenuClips", R"(clips/menu/.*\.clip)", SURVIVES},
    {"PreloaderClips", R"(clips/preloader/.*\.clip)", SURVIVES},
    {"LevelClips", R"(clips/(photos|dressup|calendar)/.*\.clip)", "wait=5 tap=1 wait=20 roam=1 leave"},
    {"RewardClips", R"(razover/.*\.clip)", SURVIVES},
};

class AssetFaults : public EnduranceTest, public testing::WithParamInterface<Casualty> {
protected:
    // Files that do not match are only linked; those that match are written anew, since writing
    // through a link would spoil the original. A missing file still gets its folder.
    void copyApplicationFolder(const QString& copy, Damage damage) const {
        const QDir original(Files::applicationFolder());
        for (const QString& file : filesIn(original.path())) {
            const QFileInfo target(copy + '/' + original.relativeFilePath(file));
            QDir().mkpath(target.path());
            if (!file.contains(pattern)) {
                QFile::link(file, target.filePath());
                continue;
            }
            QFile out(target.filePath());
            if (damage != Damage::Missing && out.open(QFile::WriteOnly))
                out.write(spoiled(Files::read(file).value(), damage));
        }
    }

    static QByteArray spoiled(const QByteArray& bytes, Damage damage) {
        // Garbage is the start of the file's own compressed bytes, at most 2000 of them, so the
        // same file is spoiled alike in every run.
        return damage == Damage::CutShort ? bytes.left(bytes.size() / 2) : qCompress(bytes, 1).left(2000);
    }

    const QRegularExpression pattern{GetParam().pattern};
};

TEST_P(AssetFaults, AreLoggedAndSurvived) {
    const int kinds = setting("TIDEWHEEL_DAMAGES", 2);
    for (int kind = 0; kind < kinds; ++kind) {
        // The damage repeats after three kinds and the device after two, so six kinds cover each
        // pair: kind 3 is a missing file again, but on the phone rather than the tablet. A brief
        // run has two, missing on the tablet and garbage on the phone.
        const Damage damage = std::array{Damage::Missing, Damage::Garbage, Damage::CutShort}[std::size_t(kind % 3)];
        SCOPED_TRACE("damage " + std::to_string(kind));
        const QString copy = scratchFolder() + '/' + QString::number(kind);
        copyApplicationFolder(copy, damage);

        PlayerProcess player(QStringList{"--lenient", "--assets", copy, "--gateway", LoopbackServer::deadAddress(),
                                         "--device", kind % 2 ? "phone" : "tablet", "--seed",
                                         QString::number(seed() + kind)} +
                             QString(GetParam().steps).split(' '));
        EXPECT_TRUE(player.finish());
        // Half of a sound or of a list of texts is still one.
        if (damage == Damage::CutShort)
            continue;
        EXPECT_TRUE(player.output().contains(pattern)) << "No log line names a damaged file:\n"
                                                       << qUtf8Printable(player.output().left(3000));
    }
}

INSTANTIATE_TEST_SUITE_P(Endurance, AssetFaults, testing::ValuesIn(CASUALTIES),
                         [](const auto& casualty) { return casualty.param.name; });

}  // namespace
}  // namespace tidewheel
