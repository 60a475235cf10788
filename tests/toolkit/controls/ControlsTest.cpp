/*
 * Puts controls on a test stage, drives them with simulated taps, drags, keys, wheel turns and
 * input-method text, and compares what they then show, hold or report. Movement that takes time is
 * run on with frames() or advance() before it is checked. Steps within a test build on each other,
 * since focus, selection, clipboard and scroll position carry over. The picture tests write files
 * to a scratch folder and change or remove them to tell a fresh read from a kept copy.
 */
#include "core/io/Files.h"
#include "support/toolkit/ToolkitTest.h"
#include "toolkit/controls/DateSpinner.h"
#include "toolkit/controls/HtmlView.h"
#include "toolkit/controls/List.h"
#include "toolkit/controls/TextInput.h"
#include "toolkit/picture/ContentCache.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>

namespace tidewheel::toolkit {
namespace {

using testing::ElementsAre;
using Controls = ToolkitTest;

class Form : public ToolkitTest, public testing::WithParamInterface<QSize> {};

TEST_P(Form, IsFilledByPointerAndKeyboard) {
    stage().setViewSize(GetParam());
    Ref<TextInput> name, password;
    Ref<CheckBox> agree;
    int submitted = 0;
    show(ui::column(
             {
                 ui::create<TextInput>().as(name),
                 ui::create<TextInput>().enabled(false),
                 ui::create<TextInput>().as(password).password().on(TextInput::ENTER, owner(), [&] { ++submitted; }),
                 ui::create<CheckBox>("I agree").as(agree),
                 ui::button("Send").name("send").onClick(owner(), [&] { ++submitted; }),
             })
             .center());

    tap(*name);
    type("Zoe");
    key(Qt::Key_Backspace);
    // The accent is still being composed, so it shows after "Zo" but is replaced, not followed, by
    // the committed "é".
    stage().inputMethod({}, "´");
    EXPECT_EQ(name->displayText(), "Zo´");
    stage().inputMethod("é");
    key(Qt::Key_Tab);
    type("secret");
    // Return submits from the password field and leaves the focus there, so the next Tab reaches
    // the check box and Space ticks it. The tap on the button is the second submission.
    key(Qt::Key_Return);
    key(Qt::Key_Tab);
    key(Qt::Key_Space);
    tap("send");

    EXPECT_EQ(name->text(), "Zoé");
    EXPECT_EQ(password->text(), "secret");
    EXPECT_THAT(texts(), ElementsAre("Zoé", "••••••", "I agree", "Send"));
    EXPECT_TRUE(agree->selected());
    EXPECT_EQ(submitted, 2);
}

INSTANTIATE_TEST_SUITE_P(Controls, Form, testing::Values(QSize(1024, 768), QSize(800, 480)));

TEST_F(Controls, AFieldSelectsPastesAndCountsWholeCharacters) {
    const auto field = show(ui::create<TextInput>().maxChars(4));
    EventRecorder changes(field, {Event::CHANGE});
    field->setText("ab");
    drag({2, 20}, {200, 20});
    EXPECT_EQ(field->selectedText(), "ab");

    key(Qt::Key_Home);
    // Each emoji takes two UTF-16 units but counts as one character. With "ab" in place and a
    // limit of 4, two of the three fit, and the typed "x" then finds no room.
    QGuiApplication::clipboard()->setText("😀😀😀");
    key(Qt::Key_V, Qt::ControlModifier);
    type("x");
    EXPECT_EQ(field->text(), "😀😀ab");
    // Only the paste reports a change; neither setText() nor the refused "x" does.
    EXPECT_EQ(changes.count(), 1);

    field->setDisplayAsPassword(true);
    field->selectAll();
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "😀😀😀");
}

Items rows(int count) {
    Items items;
    for (int index = 0; index < count; ++index)
        items << make<LabelItem>(QString::number(index));
    return items;
}

TEST_F(Controls, AListSelectsByTapsOnlyAndScrollsByDragsAndWheel) {
    const auto list = show(ui::create<List>().size(200, 300));
    EventRecorder changes(list, {Event::CHANGE});
    list->setItems(rows(40));
    list->setSelectedIndex(3);
    frames();
    tap(QPointF(50, 10));
    tap(QPointF(50, 10));
    // Selecting from code sends no CHANGE, nor does the second tap on row 0, which is selected by
    // then, so one event remains.
    EXPECT_EQ(changes.count(), 1);

    drag({50, 280}, {50, 80});
    // The drag is released in motion, so the list must run on by itself for more than 50 beyond
    // this position.
    const double atRelease = list->scrollPosition();
    advance(2000);
    EXPECT_GT(list->scrollPosition(), atRelease + 50);
    EXPECT_EQ(list->selectedIndex(), 0);
    stage().wheel({50, 50}, 1000);
    advance(2000);
    EXPECT_EQ(list->scrollPosition(), 0);

    const ItemRenderer* first = list->dataGroup().rendererAt(0);
    list->setItems(rows(2));
    frames();
    EXPECT_EQ(list->dataGroup().rendererAt(0), first);
    EXPECT_THAT(texts(), ElementsAre("0", "1"));
    EXPECT_EQ(list->selectedIndex(), -1);
}

TEST_F(Controls, ADateSpinnerKeepsToItsLocaleItsBoundsAndTheCalendar) {
    const auto spinner = show(ui::create<DateSpinner>().with([](DateSpinner& it) {
        it.setLocale("fr_FR");
        it.setMinDate(QDate(2020, 2, 10).startOfDay());
        it.setMaxDate(QDate(2022, 3, 5).startOfDay());
        it.setSelectedDate(QDate(2021, 3, 31).startOfDay());
    }));
    // Taps the row that lies the given number of rows from the middle of a wheel, at 40 pixels a
    // row, and gives the date once the wheel has had time to settle. Negative rows lie above and
    // hold earlier values.
    const auto turn = [&](const char* wheel, int rows) {
        tap(centerOf(find(wheel)) + QPointF(0, 40 * rows));
        advance(1500);
        return spinner->selectedDate().value().date().toString(Qt::ISODate);
    };
    EXPECT_LT(find("dayWheel").x(), find("monthWheel").x());
    EXPECT_EQ(find("monthWheel").displayText(), "mars");

    // 31 March goes back to 28 February, which has no 31st, and the next step keeps the 28 instead
    // of returning to 31.
    EXPECT_EQ(turn("monthWheel", -1), "2021-02-28");
    EXPECT_EQ(turn("monthWheel", -1), "2021-01-28");
    // 28 January 2020 lies before the minimum, so the date is raised to 10 February 2020. One day
    // less is then out of bounds and changes nothing.
    EXPECT_EQ(turn("yearWheel", -1), "2020-02-10");
    EXPECT_EQ(turn("dayWheel", -1), "2020-02-10");
    spinner->setSelectedDate(std::nullopt);
    EXPECT_FALSE(spinner->selectedDate());
    EXPECT_EQ(turn("yearWheel", 2), "2022-02-10");
}

TEST_F(Controls, AnImageMeasuresByItsPictureAndSurvivesAMissingOne) {
    const QString file = scratchFolder() + "/face.svg";
    ASSERT_TRUE(Files::write(file, R"(<svg width="30" height="10"><rect width="10" height="10" fill="#00F"/>
                                      <rect id="stretch" x="12" y="4" width="6" height="2" fill="none"/></svg>)"));
    const auto image = show(ui::image(Files::addressOf(file)).width(60));
    EXPECT_EQ(image->height(), 20);

    // The rectangle with the id "stretch" marks the part that grows, from x 12 to 18. The columns
    // left of it keep their size, so blue still ends at 10; widening the whole picture tenfold
    // would carry it to 100.
    ui::use(image).size(300, 10)->setFill(Image::Fill::Stretch);
    EXPECT_EQ(colorAt({8, 5}), 0x0000FFu);
    EXPECT_EQ(colorAt({11, 5}), 0xFFFFFFu);

    image->setSource("missing.png");
    EXPECT_EQ(colorAt({8, 5}), 0xFFFFFFu);
}

TEST_F(Controls, APictureIsSharedWhileHeldAndReadAgainOnceNothingHoldsIt) {
    const QString file = scratchFolder() + "/dot.png";
    const auto paint = [&](QRgb color) {
        QImage dot(20, 20, QImage::Format_RGB32);
        dot.fill(color);
        ASSERT_TRUE(dot.save(file));
    };
    const QString source = Files::addressOf(file);
    ContentCache& cache = ContentCache::shared();
    paint(0xFF0000FF);
    Ref<ContentRequest> held = cache.load(source);
    EXPECT_EQ(cache.load(source), held);
    EXPECT_EQ(held->picture()->bitmap().pixel(5, 5), 0xFF0000FFu);

    // Dropping the last reference also drops the entry. The file is then repainted red, so a blue
    // pixel would mean that the old picture came back.
    held = nullptr;
    EXPECT_FALSE(cache.hasCacheEntry(source));
    paint(0xFFFF0000);
    EXPECT_EQ(cache.load(source)->picture()->bitmap().pixel(5, 5), 0xFFFF0000u);
}

// The level selection's still picture is decoded while the launch picture shows, to be drawn when that has gone.
TEST_F(Controls, APreparedPictureIsDrawnAtThatSizeWithoutDecodingAgain) {
    const QString file = scratchFolder() + "/still.png";
    QImage still(40, 30, QImage::Format_RGB32);
    still.fill(0xFF00FF00);
    ASSERT_TRUE(still.save(file));
    const Ref<Picture> picture = Picture::open(file);
    ASSERT_TRUE(picture);
    picture->prepare({40, 30});
    // With the file gone, drawing can succeed only from what is already in memory.
    ASSERT_TRUE(QFile::remove(file));

    QImage canvas(40, 30, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    EXPECT_TRUE(picture->draw(painter, {0, 0, 40, 30}));
    painter.end();
    EXPECT_EQ(canvas.pixel(20, 15), 0xFF00FF00u);
}

TEST_F(Controls, APageAsksBeforeItFollowsALink) {
    ASSERT_TRUE(Files::write(scratchFolder() + "/a.html", "<a href='b.html'>a long link to follow</a>"));
    ASSERT_TRUE(Files::write(scratchFolder() + "/b.html", "<p>second</p>"));
    const auto view = show(ui::create<HtmlView>().size(400, 300));
    view->load(Files::addressOf(scratchFolder() + "/a.html"));
    frames();
    // The listener prevents one change of location and is then gone, so the same tap is refused
    // first and followed the second time.
    view->addEventListener(LocationEvent::LOCATION_CHANGING, owner(),
                           [](const Event& event) { event.preventDefault(); }, {.once = true});

    tap(QPointF(30, 14));
    EXPECT_EQ(view->displayText(), "a long link to follow");
    tap(QPointF(30, 14));
    EXPECT_EQ(view->displayText(), "second");
}

}  // namespace
}  // namespace tidewheel::toolkit
