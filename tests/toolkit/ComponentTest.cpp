/*
 * Checks when a component builds and validates itself, how constraints, containers and styles
 * shape it, and how states and effects act on it. The usual path is to show elements in the empty
 * application, change something, let frames pass so that the pending passes run, and then read
 * areas or pixels. Styles can be read straight after a change, without a frame. The expected
 * places follow from a stage of 1024 by 768.
 */
#include "core/core/Error.h"
#include "support/toolkit/ToolkitTest.h"
#include "toolkit/Effects.h"

namespace tidewheel::toolkit {
namespace {

using testing::ElementsAre;
using Components = ToolkitTest;

// Records the passes in the order in which they run, and measures itself as a fixed 40 by 20.
class Probe : public Component {
public:
    QStringList passes;

protected:
    void createChildren() override { passes << "children"; }
    void commitProperties() override { passes << "properties"; }
    void layOut(QSizeF) override { passes << "layout"; }
    void onCreationComplete() override { passes << "complete"; }
    QSizeF measure() override {
        passes << "measure";
        return {40, 20};
    }
};

ui::Element<Component> block(double width, double height) {
    return ui::create<Component>().size(width, height);
}

TEST_F(Components, BuildOnceAtAttachmentAndValidateLater) {
    const Ref<Probe> probe = make<Probe>();
    application().addElement(probe);
    // Children are built within addElement(), while the other passes wait for a frame.
    EXPECT_THAT(probe->passes, ElementsAre("children"));
    frames();
    // Only the start and the end are fixed, so passes may repeat in between.
    EXPECT_THAT(probe->passes.mid(0, 4), ElementsAre("children", "properties", "measure", "layout"));
    EXPECT_EQ(probe->passes.last(), "complete");

    probe->passes.clear();
    // Two requests before a frame merge into one pass. Size and layout were not invalidated, so
    // neither is worked out again in three frames.
    probe->invalidateProperties();
    probe->invalidateProperties();
    frames(3);
    EXPECT_THAT(probe->passes, ElementsAre("properties"));
}

TEST_F(Components, ConstraintsPlaceAndCanBeCleared) {
    const auto element = show(block(100, 50).left(10).right(14).bottom(2));
    // Left and right together override the width: 1024 - 10 - 14 = 1000. The top is 768 - 2 - 50 =
    // 716.
    EXPECT_EQ(areaOf(*element), QRectF(10, 716, 1000, 50));

    ui::use(element).with([](Component& it) { it.setLeft({}), it.setRight({}), it.setLayoutScale(2); }).centerX();
    frames();
    // At scale 2 the element covers 200 by 100, so x = (1024 - 200) / 2 = 412 and y = 768 - 2 -
    // 100 = 666. Its own width stays unscaled at 100.
    EXPECT_EQ(areaOf(*element), QRectF(412, 666, 200, 100));
    EXPECT_EQ(element->width(), 100);
    // Negative and fractional positions are neither clamped nor rounded.
    EXPECT_EQ(show(block(5, 5).at(-0.5, -59))->position(), QPointF(-0.5, -59));
}

TEST_F(Components, RowsShareSpareRoomAndColumnsGrowWithWrappedText) {
    Ref<Component> wide, last, tile;
    Ref<Label> words;
    const auto column =
        show(ui::column(
                 {
                     ui::row({block(50, 10), ui::spacer().as(wide), block(30, 10).shown(false), block(20, 30)}).gap(10),
                     ui::label("one").as(words),
                     ui::tiles(0, {block(90, 10), block(90, 10), block(90, 10).as(tile)}).gap(10),
                     block(10, 10).as(last),
                 })
                 .width(220)
                 .padding(10)
                 .gap(0));
    // The padding leaves 200. Less 50 and 20 for the visible blocks and two gaps of 10, that is
    // 110; the hidden block takes neither room nor a gap.
    EXPECT_DOUBLE_EQ(wide->width(), 110);
    // Two tiles and a gap take 190 of the 200, so the third wraps to y = 10 + 10, and the spare 10
    // is split between both sides.
    EXPECT_EQ(tile->position(), QPointF(5, 20));

    // Taken while the text still fits on one line, as the measure for the growth below.
    const double lineHeight = words->height();
    const double top = last->y();
    words->setText("<b>several words</b> that cannot possibly share one line");
    frames();
    // The tags are shown as plain text and not read as markup.
    EXPECT_TRUE(words->displayedLines().first().startsWith("<b>"));
    EXPECT_GT(words->displayedLines().size(), 1);
    // Each line beyond the first pushes the block down by one line height: three lines move it by
    // two.
    EXPECT_EQ(last->y(), top + lineHeight * double(words->displayedLines().size() - 1));
    // The block's own height of 10 and the bottom padding of 10.
    EXPECT_EQ(column->height(), last->y() + 20);
}

TEST_F(Components, StylesCascadeInheritAndRedraw) {
    Ref<Label> label;
    const auto card = show(ui::column({ui::label("x").as(label)}).style("card").size(50, 50));
    StyleSheets::instance().add(R"(
        .card { fontSize: 30; backgroundColor: #102030; }  /* only the first is inherited */
        .loud { color: #FF0000; }  Label { color: #00FF00; }  Label.quiet { color: unset; })");
    frames();
    EXPECT_EQ(label->font().pixelSize(), 30);
    EXPECT_FALSE(label->style(Style::BACKGROUND_COLOR).isSet());
    EXPECT_EQ(colorAt({45, 45}), 0x102030u);

    // The class wins over the rule for Label, although that one comes later in the sheet.
    label->setStyleName("loud");
    EXPECT_EQ(label->style(Style::COLOR).toColor(), 0xFF0000u);
    // The more specific Label.quiet unsets the colour, so the label falls back to what it inherits
    // from the card, which is 7.
    label->setStyleName("loud quiet");
    card->setStyle(Style::COLOR, 7);
    EXPECT_EQ(label->style(Style::COLOR).toColor(), 7u);

    // The first lacks a value, the second a semicolon between two declarations, the third its
    // closing brace.
    for (const char* faulty : {".a { color }", ".a { color: 1 gap: 2 }", ".a { color: 1;"})
        EXPECT_THROW(StyleSheets::instance().add(faulty), Error) << faulty;
}

TEST_F(Components, ALabelIsDrawnAnewWhenItsTextColourFontOrRoomChanges) {
    Ref<Label> label;
    Ref<Component> cloud;
    show(ui::stack({ui::label("Create an account").as(label).size(160, 60).style("centred"),
                    ui::create<Component>().as(cloud).size(10, 10).at(128, 4).style("cloud")}));
    StyleSheets::instance().add(".centred { textAlign: center; }  .cloud { backgroundColor: #3060C0; }");
    // Gives the stage a picture to start from, so that remains of the old state could show after
    // the first step.
    stage().render();

    struct Step {
        std::function<void()> change;
        QStringList lines;
    };
    const QString text = "Create a free account to follow your child’s progress";
    // The steps build on one another: bold still holds when size 21 breaks the text into two
    // lines, and both hold when the longer text is cut with an ellipsis. The cloud is 10 wide and
    // first moves by 3, so its old and new places overlap.
    const Step steps[] = {
        {[&] { label->setText("Create my account"); }, {"Create my account"}},
        {[&] { label->setStyle(Style::COLOR, 0xC02020); }, {"Create my account"}},
        {[&] { label->setStyle(Style::FONT_WEIGHT, "bold"); }, {"Create my account"}},
        {[&] { label->setStyle(Style::FONT_SIZE, 21); }, {"Create my", "account"}},
        // Over the last letters, and then beside them.
        {[&] { cloud->setX(cloud->x() + 3); }, {"Create my", "account"}},
        {[&] { cloud->setX(cloud->x() + 3); }, {"Create my", "account"}},
        {[&] { cloud->setX(150); }, {"Create my", "account"}},
        {[&] { cloud->setX(cloud->x() - 1); }, {"Create my", "account"}},
        {[&] { label->setText(text); }, {"Create a free", "account to foll…"}},
        {[&] { label->setSize(120, 60); }, {"Create a", "free acco…"}},
        {[&] { label->setMaxDisplayedLines(1); }, {"Create a f…"}},
        {[&] { label->setStyle(Style::TEXT_ALIGN, "right"); }, {"Create a f…"}},
    };
    for (std::size_t index = 0; index < std::size(steps); ++index) {
        steps[index].change();
        frames();
        stage().render();
        EXPECT_EQ(label->displayedLines(), steps[index].lines) << "after step " << index;
        // Anything left over from the old text or the old place of the cloud differs from a full
        // painting. A mismatch ends the test, since the later steps start from this state.
        ASSERT_TRUE(stage().picture() == paintedAfresh()) << "after step " << index;
    }
}

TEST_F(Components, StatesShowTheirElements) {
    // Included in one state alone, the element is hidden in the initial state and appears as soon
    // as that state is set, without a frame in between.
    const auto overlay = show(block(10, 10).includeIn(&application(), "missing"));
    EXPECT_FALSE(overlay->visible());
    application().setCurrentState("missing");
    EXPECT_TRUE(overlay->visible());
}

TEST_F(Components, AColourFlashRunsBackAndPauses) {
    const auto field = show(block(10, 10));
    const Ref<AnimateColor> flash = make<AnimateColor>(field);
    flash->setColorTo(0x0000FF);
    // Two runs with Reverse mean once towards blue and once back.
    flash->setRepeatCount(2);
    flash->setRepeatBehavior(Effect::Repeat::Reverse);
    flash->play();

    advance(510);
    flash->pause();
    // Blue is near its peak of 255 by now, and the time that passes during the pause must not
    // change it.
    advance(5000);
    EXPECT_GT(field->style(Style::COLOR).toColor(), 240u);
    flash->resume();
    // Enough for the run back to end, which returns the colour to 0 and stops the effect.
    advance(600);
    EXPECT_EQ(field->style(Style::COLOR).toColor(1), 0u);
    EXPECT_FALSE(flash->isPlaying());
}

TEST_F(Components, ShakingAndTurningDisturbNoLayout) {
    Ref<Component> moved, neighbour;
    show(ui::row({block(40, 20).as(moved), block(10, 10).as(neighbour)}).at(100, 100));
    const QRectF place = areaOf(*moved);
    const QRectF neighbourPlace = areaOf(*neighbour);

    // The rotation names no target of its own, and `moved` is given to the whole sequence. The
    // shaking comes first, so one frame later the area has already shifted.
    make<Sequence>(QList<Ref<Effect>>{make<Shake>(), make<Rotate>(nullptr, 90)}, moved)->play();
    frames();
    EXPECT_NE(areaOf(*moved), place);
    advance(1100);
    // Forces a new layout with the turn in place. If the turn counted as size, the neighbour would
    // be moved.
    moved->ancestor<Group>()->invalidateLayout();
    frames();
    EXPECT_EQ(areaOf(*moved).center(), place.center());
    // A block of 40 by 20 turned by 90 degrees about its centre covers 20 by 40.
    EXPECT_EQ(areaOf(*moved).size(), QSizeF(20, 40));
    EXPECT_EQ(areaOf(*neighbour), neighbourPlace);
}

}  // namespace
}  // namespace tidewheel::toolkit
