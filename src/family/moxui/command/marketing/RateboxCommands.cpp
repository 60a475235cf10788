/*
 * Decides whether the rating prompt is due, and keeps the run count and the answers in the cache
 * manager's store. The marketing command first fetches the platform's texts, then queues the start
 * command with those texts or the app's own. The start command counts the run, tests the stored
 * answers and leaves the prompt to the pop-up manager. The answers are written by listeners on the
 * prompt, and the next run's test reads them.
 */
#include "family/moxui/command/marketing/RateboxCommands.h"

#include "appbase/common/device/DeviceInfo.h"
#include "core/core/Clock.h"
#include "family/moxui/parent/utils/DateUtils.h"
#include "sdk/context/SDKContext.h"
#include "toolkit/PopUpManager.h"

namespace tidewheel::moxui {

using ane::RateBox;

namespace {

// These keys link one run to the next: under a changed key, earlier counts and answers would no
// longer be found.
constexpr auto RUN_COUNT = "ratebox-increment-count";
constexpr auto NEVER_AGAIN = "ratebox-never-again";
constexpr auto LATER_DATE = "ratebox-rate-later-date";
constexpr auto RATED = "ratebox-rate-selected";

constexpr ane::RateBoxThresholds THRESHOLDS{.minLaunchesTilPrompt = 5, .coolDownDays = 3};

Ref<sdk::ISDKCacheManager> store() {
    return MoxCommonContext::sdkContext()->cacheManager();
}

// The answer comes long after the command has ended, so the prompt itself owns these listeners.
void rememberAnswers(RateBox& prompt) {
    // The prompt is a single shared instance, so listeners from an earlier start are removed
    // first; otherwise one answer would be stored several times.
    prompt.removeEventListeners(&prompt);
    prompt.addEventListener(RateBox::RATE_SELECTED, &prompt, [] { store()->set(RATED, true); });
    prompt.addEventListener(RateBox::LATER_SELECTED, &prompt, [] { store()->set(LATER_DATE, Clock::date()); });
    prompt.addEventListener(RateBox::NEVER_SELECTED, &prompt, [] { store()->set(NEVER_AGAIN, true); });
}

// The checks run in order: offline, then a final answer, then "later", and last the run count.
// Once a "later" date is stored, the count no longer matters.
bool isDue(const ane::RateBoxThresholds& thresholds) {
    if (MoxCommonContext::sdkContext()->session()->isOffline())
        return false;
    if (store()->get(NEVER_AGAIN).isTruthy() || store()->get(RATED).isTruthy())
        return false;
    const Value later = store()->get(LATER_DATE);
    if (later.isNothing())
        return store()->get(RUN_COUNT).toInt() >= thresholds.minLaunchesTilPrompt;
    // The error is caught in internalExecute, so a damaged entry means a log line and no prompt.
    if (!later.isDate())
        throw Error("The stored date of the answer \"later\" is no date");
    // With coolDownDays = 3, an answer stored on 10 March gives 13 March, and the prompt is due
    // once the clock is past that moment. Being equal is not enough.
    return DateUtils::addDays(later.toDate().toLocalTime(), thresholds.coolDownDays) < Clock::date();
}

void startPrompt(const MoxRateboxStartParameters& wanted) {
    RateBox& prompt = RateBox::instance();
    if (!prompt.isSupported())
        return;
    if (!wanted.debugShowRateBox) {
        prompt.create(wanted.iosAppId, wanted.texts, wanted.thresholds);
        prompt.setAutoPrompt(false);
        rememberAnswers(prompt);
        // Counted before isDue reads it, so with a threshold of 5 the fifth run already qualifies
        // (5 >= 5). Runs made offline count too.
        store()->set(RUN_COUNT, store()->get(RUN_COUNT).toInt() + 1);
    }
    if (!wanted.debugShowRateBox && !isDue(wanted.thresholds))
        return;
    // One pop-up at a time: the prompt waits until the others, such as the invitation to register, are closed.
    toolkit::PopUpManager::instance().whenNoneOpen(
        weakly(&prompt, [texts = wanted.texts] { RateBox::instance().showRatingPrompt(texts); }));
}

// On an iPhone or iPod the title and message come from the app's own "_short" texts, and the
// platform's are ignored. Elsewhere the platform's text wins, and an empty one falls back to the
// app's: an empty title becomes parentText("ratebox_title").
ane::RateBoxTexts promptTexts(const MoxRateboxRetrieveInfosResult& platform) {
    const QString model = app::common::DeviceInfo::model().toLower();
    const bool isSmall = model.contains("iphone") || model.contains("ipod");
    const auto choose = [isSmall](const QString& key, const QString& fromPlatform) {
        if (isSmall)
            return parentText(key + "_short");
        return fromPlatform.isEmpty() ? parentText(key) : fromPlatform;
    };
    return {choose("ratebox_title", platform.title()), choose("ratebox_message", platform.message()),
            parentText("ratebox_ratenow_label"), parentText("ratebox_decline_label"),
            parentText("ratebox_never_again_label")};
}

}  // namespace

Ref<sdk::ISDKLineApplicationVariables> MoxApplicationBaseGetMetadataResult::variables() const {
    for (const auto& application : payload(&Completion::lineApplications)) {
        if (application->hash() == MoxCommonContext::sdkContext()->session()->applicationKey())
            return application->variables();
    }
    return nullptr;
}

void MoxRateboxStartCmd::internalExecute() {
    constexpr Logger log("MoxRateboxStartCmd");
    const auto wanted = parameters<MoxRateboxStartParameters>();
    log.info("execute MoxRateboxShowCmd with parameters {0}", wanted.toString());
    // A failure to prompt is logged and goes no further, so the command still finishes with
    // success.
    try {
        startPrompt(wanted);
    } catch (const Error& error) {
        log.error("{0}", error.message());
    }
    finished(Result{true});
}

bool MoxMarketingShowRateboxCmd::processCommandResult(const IMoxExecutable&, const IMoxExecutableResult& result) {
    // Only the fetched texts lead to another command. The start command's own result passes
    // through here without adding one, which ends the chain.
    if (const auto* infos = result.find<MoxRateboxRetrieveInfosResult>()) {
        const auto* given = findParameters<MoxMarketingShowRateboxParameters>();
        // iosAppId is not named here, so it takes its default from the configuration.
        add(make<MoxRateboxStartCmd>(),
            MoxRateboxStartParameters{.texts = promptTexts(*infos),
                                      .thresholds = THRESHOLDS,
                                      .debugShowRateBox = given && given->debugShowRateBox});
    }
    return true;
}

}  // namespace tidewheel::moxui
