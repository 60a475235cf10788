/*
 * Checks how an application starts, how pop-ups share the screen and how navigators keep or
 * rebuild their views. Most tests record what happens in a list or a counter and compare it with
 * the exact outcome, so a surplus event fails as surely as a missing one. The splash screen and
 * the view factories below write into one common list, while the pop-up tests use recorders and
 * lists of their own.
 */
#include "support/toolkit/ToolkitTest.h"
#include "toolkit/Navigators.h"
#include "toolkit/controls/ButtonBar.h"
#include "toolkit/controls/Callout.h"
#include "toolkit/controls/TextInput.h"

namespace tidewheel::toolkit {
namespace {

using testing::ElementsAre;
using StartUp = StageTest;
using PopUps = ToolkitTest;
using Navigators = ToolkitTest;

// The tests that read this compare it from its first entry, so each of them has to begin with it
// empty.
QStringList steps;

// A preloader display that leaves the end of loading to the test: it never sends COMPLETE by
// itself.
class Splash : public Sprite, public PreloaderDisplay {
public:
    void setStageWidth(double) override {}
    void setStageHeight(double) override {}
    void setPreloader(EventDispatcher* preloader) override { note(preloader, TopLevel::INIT_COMPLETE); }
    void initialize() override {
        steps << "initialize";
        note(stage(), Event::RESIZE);
        note(stage(), Event::ACTIVATE);
    }
    void note(EventDispatcher* source, const QString& type) {
        // The source owns its own listener, and `type` is captured as a copy because the listener
        // outlives this call.
        source->addEventListener(type, source, [type] { steps << type; });
    }
};

TEST_F(StartUp, TheApplicationReachesTheStageOnlyWhenThePreloaderLetsIt) {
    const Ref<Splash> splash = make<Splash>();
    const auto application = [&] {
        steps << "application";
        const Ref<Application> made = make<Application>();
        // Both are noted before the application is handed over, so neither event can slip by
        // unrecorded.
        splash->note(made, Event::ADDED_TO_STAGE);
        splash->note(made, Application::APPLICATION_COMPLETE);
        return made;
    };
    TopLevel::instance().start(stage(), {.application = application, .preloader = [&] { return splash; }});
    frames(10);
    // Ten frames on, the application is made and initialised, yet "addedToStage" is absent because
    // the splash has not sent COMPLETE.
    EXPECT_THAT(steps, ElementsAre("initialize", "resize", "activate", "application", "initComplete"));

    // Opened while the application is still off the stage. A width above 0 shows that it is
    // measured all the same.
    const Ref<PopUpContainer> early = ui::create<PopUpContainer>().content(ui::label("early"));
    early->open(Application::topLevel(), Modality::Modal);
    EXPECT_GT(early->width(), 0);

    splash->dispatchEvent(Event(Event::COMPLETE));
    // Skips the five entries checked above.
    EXPECT_THAT(steps.mid(5), ElementsAre("addedToStage", "applicationComplete"));
    EXPECT_EQ(splash->stage(), nullptr);
}

TEST_F(PopUps, AModalOneKeepsPointerAndKeyboardToItself) {
    const auto beneath = show(ui::create<TextInput>().at(0, 500));
    tap(*beneath);
    Ref<TextInput> inside;
    const Ref<PopUpContainer> popUp = ui::create<PopUpContainer>().content(ui::create<TextInput>().as(inside));
    EventRecorder created(popUp, {Component::CREATION_COMPLETE});
    popUp->open(&application(), Modality::Modal);
    // open() does not finish the creation itself. That happens in a later frame, and the count is
    // 1 by the end.
    EXPECT_EQ(created.count(), 0);

    // The focus was in `beneath`, but this letter must reach neither field: at the end one is
    // empty and the other holds only "b".
    type("a");
    tap(*beneath);
    key(Qt::Key_Tab);
    // The pop-up has a single field, so a further Tab has to come round to it again and not escape
    // to `beneath`.
    key(Qt::Key_Tab);
    type("b");
    // From here on even the pop-up's own field takes nothing, so "c" is lost.
    TopLevel::instance().setInputBlocked(true);
    tap(*inside);
    type("c");

    EXPECT_EQ(beneath->text(), "");
    EXPECT_EQ(inside->text(), "b");
    EXPECT_EQ(created.count(), 1);
}

TEST_F(PopUps, ThoseThatWaitForNoneOpenComeOneAtATime) {
    const auto popUp = [](const QString& text) -> Ref<PopUpContainer> {
        return ui::create<PopUpContainer>().content(ui::label(text));
    };
    const Ref<PopUpContainer> first = popUp("first"), second = popUp("second"), prompt = popUp("prompt");
    QStringList ran;
    // Nothing is open yet, so this one need not wait.
    PopUpManager::instance().whenNoneOpen([&] { ran << "at once"; });
    first->open(&application(), Modality::Modal);
    second->open(&application());
    PopUpManager::instance().whenNoneOpen([&] {
        ran << "prompt";
        prompt->open(&application(), Modality::Modal);
    });
    PopUpManager::instance().whenNoneOpen([&] { ran << "invitation"; });

    // The first pop-up is still open, so both waiting callbacks stay in the queue.
    second->close();
    EXPECT_THAT(ran, ElementsAre("at once"));
    // Now the queue moves on by one only: the prompt opens a pop-up itself, and the invitation has
    // to wait until that closes.
    first->close();
    EXPECT_THAT(ran, ElementsAre("at once", "prompt"));
    EXPECT_EQ(PopUpManager::instance().topmostPopUp(), prompt);
    prompt->close();
    EXPECT_THAT(ran, ElementsAre("at once", "prompt", "invitation"));
}

TEST_F(PopUps, ACalloutClosesOnceHoweverItIsClosed) {
    const auto other = show(ui::button("other").at(800, 100));
    const auto opener = show(ui::create<CalloutButton>("open").at(100, 700));
    opener->setCalloutContent(ui::label("inside").name("inside").size(200, 100));
    EventRecorder heard(opener, {Event::CLOSE});
    EventRecorder clicks(other, {MouseEvent::CLICK});
    // Closing with nothing open has to pass without trouble.
    opener->closeDropDown();

    // Removing the opener must come last, since each round begins with a tap on it.
    const std::function<void()> ways[] = {
        [&] { tap(*other); },
        [&] { tap(*opener); },
        [&] { PopUpManager::instance().removePopUp(opener->callout()); },
        [&] { opener->removeFromParent(); },
    };
    for (const auto& close : ways) {
        heard.clear();
        tap(*opener);
        tap("inside");
        // The opener's top edge is at y = 700, so the callout sits above it, ends there and points
        // down.
        EXPECT_EQ(opener->callout()->arrowDirection(), ArrowDirection::Down);
        EXPECT_EQ(areaOf(*opener->callout()).bottom(), 700);
        EXPECT_EQ(heard.count(), 0);
        close();
        EXPECT_EQ(heard.count(), 1);
        // Gives the closing animation time to end, which must not send a second CLOSE.
        advance(400);
        EXPECT_EQ(heard.count(), 1);
        EXPECT_EQ(PopUpManager::instance().topmostPopUp(), nullptr);
    }
    // Only the first way taps `other`. The one click shows that the tap which closes the callout
    // also reaches the button under it.
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(PopUps, ACalloutReopenedWhileItFadesStays) {
    const auto opener = show(ui::create<CalloutButton>("open"));
    // The taps open, close and reopen the callout, the last one while it is still fading.
    for (int press = 0; press < 3; ++press)
        tap(*opener);
    // Long enough for the interrupted fade to have ended, so a removal left over from it would
    // show here.
    advance(500);
    EXPECT_NE(opener->callout()->stage(), nullptr);
    EXPECT_EQ(opener->callout()->skin()->alpha(), 1);
}

// Each call of the factory records a "make", so a view that is rebuilt can be told from one that
// was kept. A "+" marks activation and a "-" deactivation.
ViewFactory viewCalled(const QString& name, View::Policy policy = View::Policy::Discard) {
    return [=] {
        steps << "make " + name;
        const Ref<View> view = ui::create<View>().name(name);
        view->setDestructionPolicy(policy);
        view->addEventListener(View::VIEW_ACTIVATE, view.get(), [name] { steps << "+" + name; });
        view->addEventListener(View::VIEW_DEACTIVATE, view.get(), [name] { steps << "-" + name; });
        return view;
    };
}

TEST_F(Navigators, KeepOrRemakeTheViewsBeneath) {
    const auto navigator = show(ui::create<ViewNavigator>(viewCalled("a", View::Policy::Keep)).edges());
    EventRecorder removed(navigator, {ViewEvent::VIEW_REMOVED});
    const Item data = make<LabelItem>("data");

    navigator->pushView(viewCalled("b"), data);
    navigator->pushView(viewCalled("c"));
    navigator->popView();
    // "b" was discarded when "c" covered it, so this is a second "b", which has been given the
    // same data again.
    EXPECT_EQ(navigator->activeView()->data(), data);
    navigator->replaceView(viewCalled("d"));
    navigator->popToFirstView();
    // Only the first view is left, and popping it changes nothing: the steps end with "+a".
    navigator->popView();
    advance(500);

    // "a" is kept and made once, whereas "b" is made twice. The five removals are those of a, b,
    // c, b and d.
    EXPECT_EQ(steps.join(' '), "make a +a -a make b +b -b make c +c -c make b +b -b make d +d -d +a");
    EXPECT_EQ(removed.count(), 5);
    EXPECT_EQ(areaOf(*navigator->activeView()), QRectF(0, 0, 1024, 768));
}

TEST_F(Navigators, TabsAreBuiltWhenChosenAndThenKept) {
    const auto tabs = show(ui::create<TabbedViewNavigator>().edges());
    tabs->setNavigators({make<ViewNavigator>(viewCalled("a"), "A"), make<ViewNavigator>(viewCalled("b"), "B")});
    frames();
    // On a stage 1024 wide, x = 900 falls on the second of two tabs. The repeated tap on the
    // chosen tab must add no step.
    tap(QPointF(900, 20));
    tap(QPointF(900, 20));
    // "a" is activated again without a second "make".
    tabs->setSelectedIndex(0);

    EXPECT_EQ(steps.join(' '), "make a +a -a make b +b -b +a");
    EXPECT_EQ(tabs->tabBar().selectedIndex(), 0);
}

}  // namespace
}  // namespace tidewheel::toolkit
