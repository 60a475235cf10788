/*
 * Checks the controls laid over the game, such as the side bar, the button of the parent centre
 * and the developer panel, against scripted answers. The tests share a start that launches the
 * application, records the screens asked for instead of opening them, and then shows the chosen
 * controls. A family scripted before the start is signed in from the launch; one scripted later
 * appears only when the test signs in. Several steps also take a picture with shot().
 */
#include "family/ane/RateBox.h"
#include "family/moxui/debug/DebugProgressionFakerView.h"
#include "family/moxui/parent/event/ParentEvents.h"
#include "family/moxui/parent/overlay/SideBars.h"
#include "support/core/StandIns.h"
#include "support/family/MoxUiTest.h"
#include "toolkit/controls/ButtonBar.h"
#include "toolkit/controls/List.h"

namespace tidewheel::moxui {

namespace {

using namespace toolkit;
using testing::ElementsAre;

class Overlay : public ScriptedMoxUiTest {
protected:
    void start(const QStringList& controls = {MoxUi::SIDE_BAR, MoxUi::PARENT_CENTER_BTN}) {
        launch();
        finishWork();
        // Only the requests matter here, not the screens.
        bus()->addEventListener(UiNavigationEvent::SHOW_POPUP, owner(),
                                [this](const UiNavigationEvent& event) {
                                    // The raised priority lets this listener run ahead of those
                                    // with a lower one. It notes the name and stops the event, so
                                    // the controls stay uncovered and can be tapped on.
                                    asked << event.screenName();
                                    event.stopImmediatePropagation();
                                },
                                {.priority = 1});
        application().setStyle(Style::BACKGROUND_COLOR, QRgb(0x8ED16F));
        // Comes after the launch and the listener, and the frames that follow let the controls
        // reach their final places before positions are read.
        moxUi().toggleComponents(true, controls);
        frames(30);
    }

    // Gives the names in the order in which the application holds its elements, so the tests also
    // check that order.
    QStringList shownControls() const {
        QStringList names;
        for (const Component* control : application().elements())
            names << control->name();
        return names;
    }

    // Grows over the whole test in the order of the requests and is not emptied by a check.
    QStringList asked;
};

TEST_F(Overlay, HidesAndRestoresTheSameControlsAndBuildsNewOnesAfterDisposal) {
    // The side bar is named twice but shown once, and the store button does not appear at all.
    start({MoxUi::SIDE_BAR, MoxUi::MY_COLLECTION_STORE_BTN, MoxUi::PARENT_CENTER_BTN, MoxUi::SIDE_BAR});
    EXPECT_THAT(shownControls(), ElementsAre("sideBar", "parentCenterBtn"));
    // The button ends at the right edge: from 807 to 1024 it is 217 wide.
    EXPECT_EQ(areaOf(find<Component>("parentCenterBtn")).topLeft(), QPointF(807, -1));
    EXPECT_EQ(areaOf(find<Component>("parentCenterBtn")).right(), 1024);
    // A weak reference, so that the test itself does not keep the side bar alive and can see it
    // go.
    const Weak<MoxUiToggleComponent> sideBar = moxUi().getToggleComponent(MoxUi::SIDE_BAR);

    moxUi().hideComponents();
    EXPECT_THAT(shownControls(), ElementsAre());
    moxUi().restoreComponents();
    // Disposal spares controls that are shown: the side bar is still the same object. Once it has
    // been toggled off, the second disposal releases it, after the frames it needs to leave.
    moxUi().disposeToggleComponents(MoxUi::TOGGLE_COMPONENTS);
    EXPECT_THAT(shownControls(), ElementsAre("parentCenterBtn", "sideBar"));
    EXPECT_EQ(moxUi().getToggleComponent(MoxUi::SIDE_BAR), sideBar.lock());

    moxUi().toggleComponents(false, {MoxUi::SIDE_BAR});
    moxUi().disposeToggleComponents(MoxUi::TOGGLE_COMPONENTS);
    frames(30);
    EXPECT_TRUE(sideBar.expired());
}

TEST_F(Overlay, OnATabletAGuestIsInvitedToRegisterUntilTheParentSignsIn) {
    TextBundles::setLocaleChain({"fr_FR"});
    start();
    shot("overlay-guest-tablet-fr");
    // With the French text the button is 238 wide instead of 217 and grows to the left, its right
    // edge staying at 1024.
    EXPECT_EQ(areaOf(find<Component>("parentCenterBtn")).left(), 786);
    EXPECT_EQ(areaOf(find<Component>("parentCenterBtn")).right(), 1024);
    // For a guest each tap on the chooser asks for the registration and opens no callout, so it
    // can be tapped twice. Five taps make five requests.
    for (const char* control : {"profileChooser", "profileChooser", "btnRegister", "btnProgress", "parentCenterBtn"})
        tap(control);
    EXPECT_THAT(asked, ElementsAre("registerScreen", "registerScreen", "registerScreen", "parentCenterScreen",
                                   "parentCenterScreen"));

    // The family is scripted only now, which is why the start above ran as a guest. After the
    // sign-in the same chooser carries the child's name and opens its list.
    scriptFamily({"Ann"});
    accounts()->authenticate("parent@example.org", "open sesame");
    finishWork();
    frames();
    EXPECT_FALSE(texts().contains(parentText("home_screen_register_txt")));
    EXPECT_EQ(find<Button>("profileChooser").label(), "Ann");
    tap("profileChooser");
    EXPECT_TRUE(find<ProfileCalloutButton>("profileChooser").isDropDownOpen());
}

TEST_F(Overlay, TheTabletsCalloutSwitchesChildAndOffersToAddOne) {
    scriptFamily({"Ann", "Maximilienne", "Cy"});
    start();
    const EventRecorder callout(bus(),
                                {UiNavigationEvent::PROFILE_CHOOSER_OPENED, UiNavigationEvent::PROFILE_CHOOSER_CLOSED});
    auto& chooser = find<ProfileCalloutButton>("profileChooser");
    tap(chooser);
    frames(12);
    shot("overlay-callout-tablet-en");
    EXPECT_EQ(areaOf(*chooser.callout()).topLeft(), QPointF(122, 11));
    // After three children the fourth entry adds one. It only asks for the creation screen and
    // leaves the callout open for the next tap.
    tap("profile4");
    EXPECT_THAT(asked, ElementsAre("profileScreen"));

    tap("profile2");
    // The label changes at once, while the session has the second child's token only when the work
    // is finished.
    EXPECT_EQ(chooser.label(), "Maximilienne");
    EXPECT_THAT(callout.types(), ElementsAre("profileChooserOpened", "profileChooserClosed"));
    finishWork();
    EXPECT_EQ(session()->profileToken()->token(), "token-of-2");

    frames(12);
    tap(chooser);
    key(Qt::Key_Back);
    EXPECT_FALSE(chooser.isDropDownOpen());
    tap(chooser);
    moxUi().hideComponents();
    // The callout has closed three times: by the choice of a child, by Back, and by the hiding of
    // the controls while it was open.
    EXPECT_EQ(callout.count("profileChooserClosed"), 3);
}

TEST_F(Overlay, TheBarShowsTheChildsProgressAndEmptiesAtASignOut) {
    scriptFamily({"Ann"});
    start();
    for (int round = 1; round <= 9; ++round)
        playRound(1, 1, round);
    // The rounds are played past the bar, which is brought up to date by this event.
    bus()->dispatchEvent(MoxUiDataEvent(MoxUiDataEvent::REFRESH_DATA_EVENT));
    finishWork();
    frames(20);
    shot("overlay-tablet-en");
    EXPECT_NEAR(find<ProfileProgressBar>("progressBar").progress(), 1.0 / 9, 0.001);

    // The sign-out empties the bar without another refresh.
    accounts()->logout();
    frames(20);
    EXPECT_EQ(find<ProfileProgressBar>("progressBar").progress(), 0);
}

TEST_F(Overlay, OnAPhoneTheChooserOpensRegistrationOrTheSheet) {
    usePhone();
    TextBundles::setLocaleChain({"fr_FR"});
    start();
    shot("overlay-guest-phone-fr");
    // A guest on a phone has no progress bar, and find() throws for a component that is not there.
    EXPECT_THROW(find("progressBar"), std::exception);
    tap("profileChooser");

    scriptFamily({"Maximilienne"});
    accounts()->authenticate("parent@example.org", "open sesame");
    finishWork();
    frames(20);
    shot("overlay-phone-fr");
    EXPECT_TRUE(find("progressBar").visible());
    // On a phone the chooser opens no callout but asks for a screen: the registration for the
    // guest before, the sheet of children now.
    tap("profileChooser");
    tap("parentCenterBtn");
    EXPECT_THAT(asked, ElementsAre("registerScreen", "profileSelectionScreenPhone", "parentCenterScreen"));
}

using DeveloperPanel = Overlay;

TEST_F(DeveloperPanel, ListsAndInspectsTheStoreWithoutShowingASecret) {
    scriptFamily({"Ann"});
    // Launches directly and not through start(), so requests for screens are not held back here.
    launch();
    finishWork();
    playRound(1, 1, 1);
    // Here the secret is part of the key and not of the value, so the list of entries has to hide
    // it as well.
    context()->cacheManager()->set("reward-dashboard-profile-visited-deleted-childs-secret", true);
    moxUi().toggleComponents(true, {MoxUi::DEBUG_TOOL});
    frames(2);
    shot("debug-cache");

    QString shown = texts().join('\n');
    const auto rows = find<List>("cacheList").items().size();
    for (int row = 0; row < rows; ++row) {
        // Found anew on each pass, because the list was left for the detail view in between. The
        // change event is sent by hand to open the entry of the selected row.
        auto& list = find<List>("cacheList");
        list.setSelectedIndex(row);
        list.dispatchEvent(Event(Event::CHANGE));
        frames(12);
        shown += find<TextArea>("ta").text();
        tap("btnBack");
        frames(12);
    }
    // Shows that real content was collected; with an empty text the checks for secrets below would
    // pass without meaning.
    EXPECT_TRUE(shown.contains("action = progression.save"));
    for (const QString& secret :
         {QString(PARENT_TOKEN), QString("token-of-1"), QString("childs-secret"), session()->applicationKey()})
        EXPECT_FALSE(shown.contains(secret)) << secret.toStdString();

    tap("btnClear");
    EXPECT_THAT(texts(), testing::IsSupersetOf({"0 Requests", "0 Kb on disk", "No Data in Shared Object!"}));
}

TEST_F(DeveloperPanel, RunsActionsAndFakesRoundsOnlyInALevel) {
    start({MoxUi::DEBUG_TOOL});
    auto& panel = find<TabbedViewNavigator>("debugTool");
    panel.setSelectedIndex(1);
    frames(2);
    shot("debug-actions");
    tap("Update notice");
    EXPECT_THAT(asked, ElementsAre("updateVersionPopup"));

    panel.setSelectedIndex(2);
    frames(2);
    // No attempt function is set yet, so this tap must leave no letter in the result.
    tap("btnFakeRound");
    QString attempts;
    DebugProgressionFakerView::setRoundAttemptFunction(
        [&](bool won, bool ends) { attempts += won && ends ? 'W' : 'm'; });
    frames();
    tap("btnFakeMistake");
    for (const char* steps : {"2 steps", "-1", "many"}) {
        find<TextInput>("txtSteps").setText(steps);
        tap("btnFakeSteps");
    }
    // The "m" is the mistake, and the six wins come from the three step entries together. Text
    // that is not a plain positive number still produces rounds and no error.
    EXPECT_EQ(attempts, "mWWWWWW");
}

// The two actions of the rate prompt, in a store that has one and in one that has none.
class DeveloperRatePrompt : public Overlay, public testing::WithParamInterface<const char*> {
protected:
    DeveloperRatePrompt() { device->answers["isSupported"] = true; }

    // Installed while the members are built, so the extension is in place before start() launches
    // the application.
    Ref<FakeExtension> device = install<NativeExtensions, FakeExtensions>()->add(ane::RateBox::EXTENSION_ID);
};

TEST_P(DeveloperRatePrompt, ShowsThePromptAtOnceAndCountsALaunchWithoutTheRules) {
    const bool hasPrompt = QString(GetParam()) == "google";
    // The store has to be set before the launch.
    configure("store", GetParam());
    start({MoxUi::DEBUG_TOOL});
    find<TabbedViewNavigator>("debugTool").setSelectedIndex(1);
    frames(2);
    const Value runs = context()->cacheManager()->get("ratebox-increment-count");
    // Drops the calls made by the launch, so only those of the two buttons are counted. The
    // extension must not be created a second time, and the stored count of launches must stay as
    // it was.
    device->calls.clear();

    tap("Show the rate prompt");
    finishWork();
    tap("Count a launch for it");
    EXPECT_EQ(device->calls.filter("showRatingPrompt").size(), hasPrompt ? 1 : 0);
    EXPECT_EQ(device->calls.filter("onLaunch").size(), hasPrompt ? 1 : 0);
    EXPECT_THAT(device->calls.filter("create"), testing::IsEmpty());
    EXPECT_EQ(context()->cacheManager()->get("ratebox-increment-count"), runs);
}

INSTANTIATE_TEST_SUITE_P(Stores, DeveloperRatePrompt, testing::Values("google", "amazon"));

}  // namespace

}  // namespace tidewheel::moxui
