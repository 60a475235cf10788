/*
 * Checks the files in the application folder against what the manifest, the level data and the
 * game code ask of them. The manifest is parsed anew for each test and leads to the assets of the
 * menu, the preloader and the levels; clips named there are loaded, searched for labels and played
 * to their end. The scene tests run for two layouts, "level" and "level_iPhone". Expectations come
 * partly from the code's own mappers and factories, so a name added there needs its asset too, and
 * partly from tables written here.
 */
#include "core/io/Files.h"
#include "core/io/TextBundles.h"
#include "core/io/Xml.h"
#include "stage/clip/Clip.h"
#include "stage/clip/ClipLibrary.h"
#include "stage/sound/Samples.h"
#include "support/stage/StageTest.h"
#include "weather/levels/level2/utils/factories/AccessoryFactory.h"
#include "weather/levels/level3/utils/Vocabulary.h"

#include <QDirIterator>

namespace tidewheel::games::zumi::weather {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

QStringList shippedFiles(const QString& pattern) {
    QStringList files;
    for (QDirIterator each(Files::applicationFolder(), {pattern}, QDir::Files, QDirIterator::Subdirectories);
         each.hasNext();)
        files << each.next();
    return files;
}

// Mandatory ids come first, in the order of the manifest. clipOf() relies on that when it uses a
// position in this list as a position among the mandatory assets.
QStringList idsIn(const XmlElement& screen) {
    QStringList ids;
    for (const char* list : {"mandatoryAssets", "optAssets"}) {
        for (const XmlElement& asset : screen.child(list).children("asset"))
            ids << asset.attribute("ID");
    }
    return ids;
}

class ShippedAssets : public StageTest {
protected:
    // Levels are numbered from 1, so level(1) is the first level element.
    XmlElement level(int number) const { return _assets.child("levels").children("level").at(number - 1); }

    // A source is a clip file or the name of a symbol.
    static Ref<Clip> create(const QString& source) {
        if (source.endsWith(".clip"))
            return ClipLibrary::load(Files::applicationPath(source)).createContent();
        // A symbol does not say which file holds it, so the libraries are loaded one after another
        // until one knows the name. Finding none throws, which fails the calling test.
        for (const QString& file : shippedFiles("*.clip")) {
            if (const auto library = ClipLibrary::load(file); library.symbolNames().contains(source))
                return library.create(source);
        }
        throw std::runtime_error("no symbol " + source.toStdString());
    }

    // The id must be one of the mandatory assets; the position of an optional one would lie past
    // the end of the list that is indexed here.
    static Ref<Clip> clipOf(const XmlElement& screen, const QString& id) {
        return create(screen.child("mandatoryAssets").children("asset").at(idsIn(screen).indexOf(id)).text());
    }

    // With no labels given, only the presence of the path is checked. A missing clip ends this
    // helper but not the calling test, so later checks still run.
    static void expectLabels(const Clip& root, const QString& path, const QString& labels = {}) {
        const Clip* clip = root.find(path);
        ASSERT_TRUE(clip) << root.symbolName().toStdString() << " lacks " << path.toStdString();
        for (const QString& label : labels.split(' ', Qt::SkipEmptyParts))
            EXPECT_TRUE(clip->hasLabel(label)) << path.toStdString() << " lacks " << label.toStdString();
    }

    // The events of one pass from a label, which must not end as it starts.
    QStringList eventsOf(Clip* clip, const Frame& start) {
        // The recorder must listen before gotoAndPlay(), or events sent during that call would be
        // lost. A pass that does not reach END within 40'000 fails, but still returns what was
        // heard.
        EventRecorder events(clip, {"SPEAK_LOOP_START", "CUE_1", "SPEAK_LOOP_END", "LOOP_START", "LOOP_END", "END"});
        clip->gotoAndPlay(start);
        EXPECT_EQ(events.count("END"), 0) << clip->name().toStdString();
        EXPECT_TRUE(until([&] { return events.count("END") > 0; }, 40'000)) << clip->name().toStdString();
        return events.types();
    }

    const XmlElement _assets =
        XmlElement::parse(*Files::read(Files::applicationPath("data/gameData.xml"))).child("assets");
};

TEST_F(ShippedAssets, EverythingInTheManifestExists) {
    // A source with a dot is a path and must exist; any other text is a symbol, for which create()
    // throws if no clip file has it. Empty entries are passed over.
    for (const XmlElement& asset : _assets.descendants("asset") + _assets.descendants("sound")) {
        const QString source = asset.text();
        if (source.contains('.'))
            EXPECT_TRUE(QFile::exists(Files::applicationPath(source))) << source.toStdString();
        else if (!source.isEmpty())
            create(source);
    }
}

TEST_F(ShippedAssets, NoLevelTakesAwayAnAssetOfTheMenuOrThePreloader) {
    // Optional assets count on both sides, as idsIn() gathers both lists.
    for (const QString& id : idsIn(_assets.child("base")) + idsIn(_assets.child("preloader"))) {
        for (const int number : {1, 2, 3})
            EXPECT_THAT(idsIn(level(number)), Not(Contains(id)));
    }
}

TEST_F(ShippedAssets, EverySoundCanBeHeardAndEveryPictureShown) {
    for (const QString& file : shippedFiles("*.mp3")) {
        const auto samples = Samples::fromMp3(*Files::read(file));
        ASSERT_TRUE(samples) << file.toStdString();
        EXPECT_GT(*std::max_element(samples->data.begin(), samples->data.end()), 1000) << file.toStdString();
        // The game plays some sounds louder by 1.2, which must not clip them; and each is heard as soon as it starts.
        const auto [low, high] = std::ranges::minmax(samples->data);
        // The greatest peak that passes is 27305, which becomes 32766 at 1.2 times; 27306 would
        // exceed 32767. Widening to int gives std::max two arguments of one type and lets -32768
        // be negated.
        EXPECT_LT(std::max(-int(low), int(high)) * 1.2, 32767) << file.toStdString();
        const auto heard =
            std::ranges::find_if(samples->data, [](std::int16_t level) { return std::abs(level) > 100; });
        // The position counts the values of all channels, hence the product: at a rate of 44100
        // with 2 channels the limit is 17640 values, a fifth of a second.
        EXPECT_LT(heard - samples->data.begin(), samples->rate * samples->channels / 5) << file.toStdString();
    }
    for (const QString& file : shippedFiles("*.clip"))
        EXPECT_NO_THROW(ClipLibrary::load(file).checkPictures()) << file.toStdString();

    qint64 bytes = 0;
    for (const QString& file : shippedFiles("*"))
        bytes += QFileInfo(file).size();
    // 25 << 20 is 26214400 bytes, or 25 MiB, for all these files together.
    EXPECT_LT(bytes, 25 << 20);
}

TEST_F(ShippedAssets, TheMenuAndThePreloaderHaveWhatTheCodePlays) {
    const auto menu = clipOf(_assets.child("base"), "levelSelect");
    expectLabels(*menu, "zumiFriends");
    expectLabels(*menu, "host", "idle animIdle");
    for (const char* button : {"lvl1Btn", "lvl2Btn", "lvl3Btn"}) {
        // The level selection tests know a lit button by the label "overStop".
        expectLabels(*menu, button, "idle overStop over down out disabled");
        EXPECT_FALSE(menu->child(button)->find("button"));
    }
    // The input shield takes its size from the menu.
    EXPECT_TRUE(menu->getBounds(menu).contains(QRectF(0, 0, 1620, 768)));

    const auto preloader = clipOf(_assets.child("preloader"), "preloader");
    EXPECT_THAT(eventsOf(preloader->child("preloader"), 2), ElementsAre("LOOP_START", "LOOP_END", "END"));
}

class ShippedScenes : public ShippedAssets, public testing::WithParamInterface<const char*> {
protected:
    // The test parameter is the id of a scene among the level's mandatory assets, so the same
    // checks run on either layout.
    Ref<Clip> scene(int number) const { return clipOf(level(number), GetParam()); }

    // The segments that a level plays and waits on, with the frame events of one pass: a missing or early event would
    // hang a round or skip a step.
    void expectSegmentsOf(int number, const Clip& game) {
        const QString speaking = "SPEAK_LOOP_START CUE_1 SPEAK_LOOP_END END";
        // Each row describes one clip of one level. Its labels are separated by spaces, and each
        // of them is played by itself and must give the row's events in that order.
        const struct {
            int level;
            QString child, labels, events;
        } segments[] = {
            {1, "_photo1", "appear pictureNotFit pictureFit", "END"},
            {1, "_photo2", "appear pictureNotFit pictureFit", "END"},
            {1, "_photo3", "appear pictureNotFit pictureFit", "END"},
            {1, "_photo4", "appear pictureNotFit pictureFit", "END"},
            {1, "_photo5", "appear pictureNotFit pictureFit", "END"},
            {1, "mcMicro", "over idle", "END"},
            {1, "mcNell", "idle", "END"},
            {1, "dummy", "idle", speaking},
            {2, "camera", "appears flash photo_appears", "END"},
            {2, "flash", "appears", "END"},
            {3, "calendar", "windBlow", "END"},
            {3, "dummy", "idle", "SPEAK_LOOP_START SPEAK_LOOP_END END"},
            {3, "zumi", "idle", "END"},
        };
        for (const auto& segment : segments) {
            if (segment.level != number)
                continue;
            Clip* const clip = game.find(segment.child);
            // Level 3 shows its character on tablets only.
            if (!clip && segment.child == "zumi" && QString(GetParam()) == "level_iPhone")
                continue;
            ASSERT_TRUE(clip) << number << ' ' << segment.child.toStdString();
            for (const QString& label : segment.labels.split(' ')) {
                // Without the removal below, a clip that sends a cue would fail against a row that
                // lists none. Rows with "CUE_1" still demand it in its place.
                QStringList events = eventsOf(clip, label);
                // A carrier whose voices come without a cue may send one or not.
                if (!segment.events.contains("CUE_1"))
                    events.removeAll("CUE_1");
                EXPECT_EQ(events.join(' '), segment.events)
                    << segment.child.toStdString() << ' ' << label.toStdString();
            }
        }
    }
};

INSTANTIATE_TEST_SUITE_P(On, ShippedScenes, testing::Values("level", "level_iPhone"),
                         [](const auto& scene) { return scene.index == 0 ? "Tablet" : "Phone"; });

TEST_P(ShippedScenes, EveryGameHasItsHostItsHintsAndItsGauge) {
    for (const int number : {1, 2, 3}) {
        const auto game = scene(number);
        expectLabels(*game, "gauge", "step_1 step_2 step_3 step_4 step_5 step_6 step_7 step_8 step_9");
        expectLabels(*game, "gauge.cursor");
        // Every voice on the host, then each hint, whose highlight waits for the cue that the game data names.
        QList<std::pair<QString, QString>> spoken{{"idle", "CUE_1"}};
        for (const XmlElement& line : level(number).child("sequenceAssetLoop").descendants("asset"))
            spoken.append({line.attribute("frame"), line.attribute("event")});
        // Besides "idle" at least two lines must have been found in the data; otherwise a renamed
        // element would leave the loop below with almost nothing to check.
        EXPECT_GT(spoken.size(), 2);
        for (const auto& [label, cue] : spoken)
            EXPECT_THAT(eventsOf(game->child("btnHelp"), label),
                        ElementsAre("SPEAK_LOOP_START", cue, "SPEAK_LOOP_END", "END"));
        EXPECT_THAT(eventsOf(game->child("btnHelp"), "animIdle"), ElementsAre("END"));
    }
}

// The stage shows the middle 1024 of a level's 1620 pixels, so nothing that a child taps or looks at may lie beyond.
TEST_P(ShippedScenes, WhatAChildTapsOrLooksAtLiesOnTheStage) {
    // The margin on each side is (1620 - 1024) / 2 = 298, so the visible part runs from 298 to
    // 1322.
    const QRectF shown(298, 0, 1024, 768);
    const std::pair<int, QStringList> parts[] = {
        {1, {"_photo1", "_photo2", "_photo3", "_photo4", "_photo5", "mcNell", "btnHelp", "gauge"}},
        {2, {"zumi", "nell", "obj1", "obj2", "btnHelp", "gauge"}},
        {3, {"calendar", "btnHelp", "gauge"}},
    };
    for (const auto& [number, names] : parts) {
        const auto game = scene(number);
        for (const QString& name : names) {
            const Clip* part = game->find(name);
            ASSERT_TRUE(part) << name.toStdString();
            // Bounds are taken in the coordinates of the whole scene, as the visible area is. A
            // part passes only if it lies inside entirely.
            const QRectF area = part->getBounds(game.get());
            EXPECT_TRUE(shown.contains(area))
                << number << ' ' << name.toStdString() << ' ' << testing::PrintToString(area);
        }
    }
}

TEST_P(ShippedScenes, ThePhotoGameHasWhatTheCodePlays) {
    const auto game = scene(1);
    for (const QString holder : {"_photo1", "_photo2", "_photo3", "_photo4", "_photo5"}) {
        expectLabels(*game, holder + ".frame", "normal select");
        EXPECT_EQ(game->child(holder + ".containerPicture.placeholder")->scaleX(), 1);
    }
    expectSegmentsOf(1, *game);
}

TEST_P(ShippedScenes, TheDressUpGameHasWhatTheCodePlays) {
    const auto game = scene(2);
    const AccessoryFactory accessories;
    // Both characters must be able to wear each accessory, so its key frame has to exist as a
    // label on the same body part of either.
    for (const BodyPartAccessory& worn : accessories.getAllBodyAccessoryExcluding({})) {
        for (const QString child : {"zumi.", "nell."})
            expectLabels(*game, child + worn.bodyPartId, worn.keyFrame);
    }
    // Objects are shown by two clips: "smallObject" belongs to obj1 and any other id to obj2.
    for (const BodyPartAccessory& thing : accessories.getAllObjectAccessoryExcluding({}))
        expectLabels(*game, thing.bodyPartId == "smallObject" ? "obj1" : "obj2", thing.keyFrame);
    EXPECT_EQ(game->child("allBG")->totalFrames(), 12);
    expectSegmentsOf(2, *game);
}

TEST_P(ShippedScenes, TheCalendarCanShowAndSayEveryWeekInBothLanguages) {
    const auto game = scene(3);
    expectSegmentsOf(3, *game);
    const QStringList voices = idsIn(level(3));
    for (const QString& voice : Activity::activitySoundMapper())
        EXPECT_THAT(voices, Contains(voice));
    // Both sticker symbols are checked on each run, whichever scene the parameter names.
    for (const char* symbol : {"Activities1", "Activities1_iPhone"}) {
        const auto sticker = create(symbol);
        for (const QString& activity : Activity::activitySoundMapper().keys())
            EXPECT_TRUE(sticker->hasLabel(activity)) << activity.toStdString();
    }

    const auto weeks = XmlElement::parse(*Files::read(Files::applicationPath("data/lv3Data.xml")));
    for (const char* locale : {"en_US", "fr_FR"}) {
        // The frame labels come from the text bundles, so the locale must be set before frameOf()
        // is called. The key "weekday1" looks up "weekday1_frame_label", whose text must be a
        // label in the scene.
        TextBundles::setLocaleChain({locale});
        const auto frameOf = [](const QString& key) { return TextBundles::text("application", key + "_frame_label"); };
        for (const XmlElement& week : weeks.descendants("week")) {
            const QString month = week.attribute("month");
            expectLabels(*game, "monthBanner", "banner_" + month.toLower());
            expectLabels(*game, "monthLabel", frameOf(month));
            // A week needs 17 voices: one for the month and two for the season, then a day and a
            // weather for each of 7 columns.
            QStringList said{Months::getSoundId(month), Seasons::getSoundId(week.attribute("season")),
                             Seasons::getROSoundId(week.attribute("season"))};
            for (int column = 1; column <= 7; ++column) {
                // Columns count from 1, as in the clip names, but the list of days counts from 0.
                const XmlElement day = week.children("day").at(column - 1);
                const QString title = QString("weekday%1").arg(column);
                expectLabels(*game, title + ".weekdayLabel", frameOf(title));
                expectLabels(*game, QString("weather%1").arg(column), day.attribute("weather"));
                said << Days::getSoundId(day.attribute("name")) << Weather::getSoundId(day.attribute("weather"));
            }
            for (const QString& voice : said)
                EXPECT_THAT(voices, Contains(voice));
        }
    }
}

}  // namespace
}  // namespace tidewheel::games::zumi::weather
