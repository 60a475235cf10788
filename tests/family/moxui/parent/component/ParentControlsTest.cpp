/*
 * Puts single controls of the parent area on a stage, works them by taps and a test clock, and
 * checks the events they raise and the sizes, colours and texts they end up with. Cards runs its
 * tests on the phone and the tablet form of the same card, while the ParentControls tests use a
 * tablet. A device and language are chosen before a control is created, since its look depends on
 * them.
 */
#include "family/moxui/parent/component/ParentControls.h"
#include "family/moxui/parent/component/AvatarChooser.h"
#include "family/moxui/parent/component/DateChooser.h"
#include "family/moxui/parent/component/ProfileCards.h"
#include "family/moxui/parent/manager/style/LocaleStyleManager.h"
#include "family/moxui/parent/model/AvatarModel.h"
#include "family/moxui/skin/ButtonSkins.h"
#include "support/family/Children.h"
#include "support/family/ParentAreaTest.h"

namespace tidewheel::moxui {
namespace {

using namespace toolkit;
using testing::ElementsAre;
using ParentControls = ParentAreaTest;

class Cards : public ParentAreaTest, public testing::WithParamInterface<bool> {
protected:
    Cards() {
        use(GetParam(), "en_US");
        // The two branches make different types, so one is converted to Ref<Component> to give the
        // conditional a common type. The card is then reached through ProfileCard, which both
        // forms share.
        _component = GetParam() ? Ref<Component>(make<ManageProfileComponentPhone>()) : make<ManageProfileComponent>();
        card = as<ProfileCard>(_component);
        card->setProfile(childCalled("Ada"));
        show(ui::use(_component));
        raised.listen(card, {ProfileEvent::PROFILE_DETAIL, ProfileEvent::PROFILE_DELETE});
    }

    Ref<ProfileCard> card;
    // The card does not exist until the constructor body runs, so the recorder starts on a
    // throwaway dispatcher with no event types, and listen() attaches it later.
    EventRecorder raised{make<EventDispatcher>(), {}};

private:
    Ref<Component> _component;
};

TEST_P(Cards, DeleteOnlyInDeleteMode) {
    tap("btnAction");
    tap("frame");
    // This tap only switches the mode and raises nothing; the next one on btnAction is what asks
    // for the deletion.
    tap("btnDelete");
    EXPECT_EQ(find("btnAction").displayText(), "Delete");
    tap("btnAction");
    EXPECT_THAT(raised.types(), ElementsAre("profileDetail", "profileDetail", "profileDelete"));
    EXPECT_EQ(raised.last<ProfileEvent>().profile(), card->profile());
}

TEST_P(Cards, LeaveDeleteModeForAnotherChildAndWhenDeletingIsForbidden) {
    tap("btnDelete");
    card->setProfile(childCalled("Ben"));
    tap("btnAction");
    // Gives the delete button time to finish turning back before it is tapped again.
    advance(400);
    tap("btnDelete");
    ASSERT_TRUE(card->isInDeleteMode());
    card->setAllowDeleteMode(false);
    tap("btnAction");
    // With delete mode forbidden this call has no effect, so the tap after it still asks for the
    // details.
    card->setDeleteMode(true);
    tap("btnAction");

    EXPECT_THAT(raised.types(), testing::Each("profileDetail"));
    // Each() also holds for an empty list, so the count proves that all three taps on btnAction
    // were heard.
    EXPECT_EQ(raised.count(), 3);
    EXPECT_ANY_THROW(find("btnDelete"));
}

TEST_P(Cards, StopTurningWhileAsleep) {
    tap("btnDelete");
    advance(120);
    as<component::ISleepable>(card)->sleep();
    // A full second would be ample for the quarter turn, so an angle still between 0 and 90 shows
    // that the animation stood still. After waking it goes on from there to its end.
    advance(1000);
    EXPECT_THAT(find("btnDelete").rotation(), testing::AllOf(testing::Gt(0), testing::Lt(90)));
    as<component::ISleepable>(card)->wakeup();
    advance(300);
    EXPECT_EQ(find("btnDelete").rotation(), 90);
}

INSTANTIATE_TEST_SUITE_P(ParentControls, Cards, testing::Bool());

TEST_F(ParentControls, ABoxOffersProgressOnlyForAChild) {
    useTablet();
    const auto box = show(ui::create<ProfileBox>(ProgressButton::Shown));
    EventRecorder raised(
        box, {ProfileEvent::PROFILE_ADD_NEW, ProfileEvent::PROFILE_CHECK_PROGRESS, ProfileEvent::PROFILE_SELECTED});
    tap("frame");
    box->setProfile(childCalled("Ada"));
    box->setSelected(true);
    frames();
    // One tap raises two events, first profileCheckProgress and then profileSelected.
    tap("btnProgression");
    EXPECT_THAT(raised.types(), ElementsAre("profileAddNew", "profileCheckProgress", "profileSelected"));
    EXPECT_EQ(box->scaleX(), 1);

    box->setProfile(nullptr);
    frames();
    EXPECT_THAT(texts(), ElementsAre("Add a child"));
}

TEST_F(ParentControls, TheAvatarChooserAnnouncesOnlyANewChoiceAndForgetsItWithNewItems) {
    useTablet();
    const auto chooser = show(ui::create<AvatarChooser>(6));
    EventRecorder raised(chooser, {AvatarEvent::AVATAR_SELECTED});
    const Ref<AvatarModel> avatars = make<AvatarModel>();
    for (int opening = 1; opening <= 2; ++opening) {
        // New items clear the selection, so the same avatar counts as a new choice in the second
        // round. Of the two taps only the first is announced, which makes the total equal to
        // opening.
        chooser->setItems(avatars->avatarList());
        frames();
        EXPECT_FALSE(find<SelectableAvatarImage>("avatar_seal_party.png").selected());
        tap("avatar_seal_party.png");
        tap("avatar_seal_party.png");
        EXPECT_EQ(raised.count(), opening);
    }
    EXPECT_EQ(raised.last<AvatarEvent>().data()->avatarKey(), "avatar_seal_party.png");
}

TEST_F(ParentControls, ABirthdayCountsAsChosenOnceTheCalloutHasClosed) {
    useTablet();
    const auto chooser = show(ui::create<DateChooser>());
    chooser->showPrompt();
    tap(*chooser);
    EXPECT_FALSE(chooser->chosenDate());
    // A tap away from the callout closes it. Nothing was picked, so the date it offered, three
    // years before today, becomes the chosen one.
    tap(QPointF(900, 700));
    EXPECT_EQ(chooser->chosenDate().value().date(), Clock::date().date().addYears(-3));

    // The date read back need not be the one set: 15 January 1970 comes back as 1 February 1970.
    chooser->setSelectedDate(QDate(1970, 1, 15).startOfDay());
    EXPECT_EQ(chooser->selectedDate().value().date(), QDate(1970, 2, 1));
}

TEST_F(ParentControls, ABarClampsAndFollowsItsLastAnimation) {
    useTablet();
    const auto bar = show(ui::create<LevelProgressBar>().width(200));
    bar->setProgress(1.5);
    EXPECT_EQ(bar->fillWidth(), 199);
    bar->animateProgressTo(0);
    advance(200);
    // Starts while the first animation may still be running. If that one kept writing, the fill
    // would not rest at half of the 200 pixels.
    bar->animateProgressTo(0.5);
    advance(600);
    EXPECT_EQ(bar->fillWidth(), 100);
    EXPECT_NE(colorAt({95, 14}), colorAt({105, 14}));
}

TEST_F(ParentControls, SkinsTakeTheirPhoneFormOnceAndTintFromTheirBaseColour) {
    useTablet();
    const auto metrics = [&](const char* isPhone) {
        // Placed at x = 500 to keep clear of the point whose colour is read at the end of the
        // test.
        const auto button = show(
            ui::button().style(Style::SKIN, "CalloutLoginButtonSkinDownArrow").style("isPhone", isPhone).at(500, 0));
        // Comes too late to change the form. Only the exact value "true" at creation selects the
        // phone form, so "TRUE" keeps 145 by 70.
        button->setStyle("isPhone", "true");
        frames();
        return as<ButtonSkin>(button->skin())->metrics();
    };
    EXPECT_EQ(metrics("TRUE").defaultSize, QSizeF(145, 70));
    EXPECT_EQ(metrics("true").defaultSize, QSizeF(64, 86));
    EXPECT_EQ(show(ui::create<MoxTextInput>().style("isPhone", "true").at(0, 500))->size(), QSizeF(300, 80));

    show(ui::button().style(Style::TINT_COLOR, 0xBB0000));
    EXPECT_EQ(colorAt({50, 20}), 0xBB0000u);
}

TEST_F(ParentControls, OnlySpanishChangesStylesAndTheLocaleIsReadOnce) {
    useTablet("es_ES");
    const auto bar = show(ui::create<MoxActionBar>("NEW PROFILE"));
    LocaleStyleManager::styleProfileCreationActionBar(bar);
    // The switch has to lie between the two styling calls: the second still applies the Spanish
    // size of 15, which shows that the locale is not read again.
    TextBundles::setLocaleChain({"en_US"});
    LocaleStyleManager::styleButtonRegister(bar);

    EXPECT_EQ(find<Label>("title").text(), "New profile");
    EXPECT_EQ(find<Label>("title").font().pixelSize(), 40);
    EXPECT_EQ(bar->font().pixelSize(), 15);
}

TEST_F(ParentControls, EveryTextExistsInBothLanguages) {
    EXPECT_THAT(TextBundles::keys("fr_FR", "parent"),
                testing::UnorderedElementsAreArray(TextBundles::keys("en_US", "parent")));
}

}  // namespace
}  // namespace tidewheel::moxui
