/*
 * Checks on which runs of the application the rating prompt appears and what each answer to it
 * changes. prompts() stands for one run: it executes the command and looks for the prompt among
 * the calls of a fake extension. The run counter lives in the cache manager and the waiting time
 * follows the test clock, so both carry over from one call to the next. The last test brings up
 * the dialog itself and taps its buttons.
 */
#include "core/system/Device.h"
#include "family/moxui/command/marketing/RateboxCommands.h"
#include "support/core/StandIns.h"
#include "support/family/MoxUiTest.h"
#include "support/family/ParentAreaTest.h"

namespace tidewheel {
namespace {

using namespace moxui;
using ane::RateBox;

class RateRulesTest : public ScriptedMoxUiTest {
protected:
    RateRulesTest() { device->answers["isSupported"] = true; }

    // What each further run of the application does after its start-up.
    bool prompts(IMoxExecutableParameters parameters = {}) {
        // Work left over from the launch or an earlier run is finished before the calls are
        // cleared, so that a prompt found below belongs to this run.
        finishWork();
        device->calls.clear();
        make<MoxMarketingShowRateboxCmd>()->execute(std::move(parameters));
        finishWork();
        return !device->calls.filter("showRatingPrompt").isEmpty();
    }

    // The launch is run 1 and the loop covers runs 2 to 4, so the next call to prompts() is the
    // fifth.
    void launchUntilDue() {
        launch();
        for (int run = 2; run <= 4; ++run)
            ASSERT_FALSE(prompts()) << run;
    }

    void wait(int hours) { clock().setDate(Clock::date().addSecs(hours * 3600)); }
    static int runs() { return context()->cacheManager()->get("ratebox-increment-count").toInt(); }

    Ref<FakeExtension> device = install<NativeExtensions, FakeExtensions>()->add(RateBox::EXTENSION_ID);
};

TEST_F(RateRulesTest, AsksFromTheFifthRunOnlineThenAfterEachCoolDownUntilRated) {
    clock().setDate(QDateTime({2024, 6, 10}, {10, 0}));
    launchUntilDue();
    gateway.setCondition(Condition::Down);
    context()->onlineManager()->checkConnection();
    // The fifth run is counted although it is offline; the prompt itself waits for a connection.
    EXPECT_FALSE(prompts());
    EXPECT_EQ(runs(), 5);
    gateway.setCondition(Condition::Up);
    context()->onlineManager()->checkConnection();
    EXPECT_TRUE(prompts());
    // No button was chosen, so the prompt stays due on the next run.
    EXPECT_TRUE(prompts());

    device->sendStatus(RateBox::LATER_SELECTED);
    wait(71);
    EXPECT_FALSE(prompts());
    // 71 + 2 = 73 hours, so the cool-down after "later" ends somewhere between 71 and 73 hours.
    wait(2);
    EXPECT_TRUE(prompts());
    device->sendStatus(RateBox::RATE_SELECTED);
    EXPECT_FALSE(prompts());
}

TEST_F(RateRulesTest, NeverIsFinalExceptForADeveloper) {
    launchUntilDue();
    device->sendStatus(RateBox::LATER_SELECTED);
    device->sendStatus(RateBox::NEVER_SELECTED);
    wait(1000);
    EXPECT_FALSE(prompts());
    EXPECT_TRUE(prompts(MoxMarketingShowRateboxParameters{.debugShowRateBox = true}));
    // Two more runs follow the four of launchUntilDue(), yet the counter stands at 5, so together
    // they added one.
    EXPECT_EQ(runs(), 5);
}

TEST_F(RateRulesTest, OnlyCountsWhereThereIsAPrompt) {
    configure("store", "amazon");
    launch();
    finishWork();
    EXPECT_THAT(device->calls, testing::IsEmpty());
    // Without the isSupported answer the run neither prompts nor counts.
    device->answers.clear();
    EXPECT_FALSE(prompts());
    EXPECT_EQ(runs(), 0);
}

TEST_F(RateRulesTest, ThePlatformsTextsReplaceOursExceptOnASmallDevice) {
    gateway.script("line.getApplicationMetadata", [](const Value& request) {
        const Value variables = Value::record({{"ratebox_title", ""}, {"ratebox_message", "Stars, please"}});
        const Value own = Value::record({{"hash", request["application_key"]}, {"variables", variables}});
        own.setClassName("Application");
        return ScriptedGateway::success(Value::record({{"applications", Value::list({own})}}));
    });
    launchUntilDue();
    ASSERT_TRUE(prompts());
    EXPECT_TRUE(device->calls.last().contains(parentText("ratebox_title") + ",Stars, please,"))
        << qPrintable(device->calls.last());

    // This device gets our own short text, even though the gateway has supplied a message.
    World::set<Device>(
        make<Device>(DeviceFacts{.os = "iPhone OS 6.1 iPhone5,1", .version = "IOS 1", .manufacturer = "Phones"}));
    ASSERT_TRUE(prompts());
    EXPECT_TRUE(device->calls.last().contains(parentText("ratebox_message_short")));
}

using RateDialogTest = ParentAreaTest;

TEST_F(RateDialogTest, EachButtonClosesItWithItsChoice) {
    EventRecorder choices(&RateBox::instance(),
                          {RateBox::RATE_SELECTED, RateBox::LATER_SELECTED, RateBox::NEVER_SELECTED});
    for (const QString button : {"btnRateNow", "btnRateLater", "btnRateNever"}) {
        // One button is tried on a tablet and two on a French phone; in each case the box has to
        // fit the 1024 by 768 stage.
        button == "btnRateNow" ? useTablet() : usePhone("fr_FR");
        RateBox::instance().showRatingPrompt({parentText("ratebox_title"), parentText("ratebox_message"),
                                              parentText("ratebox_ratenow_label"), parentText("ratebox_decline_label"),
                                              parentText("ratebox_never_again_label")});
        frames(2);
        shot("rate-" + button);
        EXPECT_TRUE(QRectF(0, 0, 1024, 768).contains(find("rateBox").getBounds(&stage())));
        tap(button);
        EXPECT_THAT(texts(), testing::IsEmpty());
    }
    EXPECT_THAT(choices.types(), testing::ElementsAre("rateSelected", "laterSelected", "neverSelected"));
}

}  // namespace
}  // namespace tidewheel
