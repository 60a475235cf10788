/*
 * Checks the parent area's helpers for e-mail addresses, dates and durations, using plain values
 * at the edges where they could go wrong.
 */
#include "core/io/TextBundles.h"
#include "family/moxui/parent/utils/DateUtils.h"
#include "family/moxui/parent/utils/UiGlobalUtils.h"
#include "support/core/RuntimeTest.h"

#include <QRegularExpression>

#include <ctime>

namespace tidewheel::moxui {
namespace {

using ParentUtils = RuntimeTest;

TEST_F(ParentUtils, TheAddressCheckAgreesWithTheNestedPatternOnEveryShortDomain) {
    const QRegularExpression nested(R"(^[0-9a-zA-Z][-._a-zA-Z0-9]*@([0-9a-zA-Z][-._0-9a-zA-Z]*\.)+[a-zA-Z]{2,4}$)");
    QStringList texts{"x@"};
    // The list grows while it is walked: each text below 9 characters adds four longer ones, up to
    // 7 characters after the "@", or 21845 texts in all.
    for (qsizetype index = 0; index < texts.size(); ++index) {
        // A copy, because appending may move the list's storage.
        const QString text = texts[index];
        ASSERT_EQ(UiGlobalUtils::validateEmail(text), nested.match(text).hasMatch()) << text.toStdString();
        for (const QChar next : QString(text.size() < 9 ? "a1.-" : ""))
            texts.append(text + next);
    }
    EXPECT_TRUE(UiGlobalUtils::validateEmail("first.last-name@example.org"));
    // The line break is tested apart from the pattern above, whose "$" also matches just before a
    // final one.
    for (const QString text : {".a@example.org", "a@example.org\n", "a b@example.org"})
        EXPECT_FALSE(UiGlobalUtils::validateEmail(text));
    // Long enough that a check which tries the many ways of splitting the domain would hardly
    // finish.
    EXPECT_FALSE(UiGlobalUtils::validateEmail("a@" + QString("a.").repeated(5000) + '!'));
}

TEST_F(ParentUtils, DatesKeepTheirDayAndTimeAcrossSummerTimeAndLeapYears) {
    // Clocks change on the last Sundays of March and October, here 31 March and 27 October 2024.
    // Adding 24 hours would give 00:30 on 1 April and 23:30 on 27 October.
    qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    tzset();
    EXPECT_EQ(DateUtils::addDays({{2024, 3, 30}, {23, 30}}, 1), QDateTime({2024, 3, 31}, {23, 30}));
    EXPECT_EQ(DateUtils::addDays({{2024, 10, 27}, {0, 30}}, 1), QDateTime({2024, 10, 28}, {0, 30}));
    EXPECT_EQ(DateUtils::setYear({{2012, 2, 29}, {8, 0}}, 2013), QDateTime({2013, 2, 28}, {8, 0}));
}

TEST_F(ParentUtils, DatesAndDurationsReadAsParentsExpect) {
    TextBundles::setLocaleChain({"fr_FR", "en_US"});
    EXPECT_EQ(DateUtils::formatLastSynchDate(QDateTime({2021, 4, 3}, {16, 5, 9})), "03/04/2021 16:05:09");
    EXPECT_EQ(DateUtils::formatDate(std::nullopt), "");
    EXPECT_EQ(DateUtils::convertSecondToHHMMSS(59), "00:59");
    // Hours do not wrap at 24 and may take three digits.
    EXPECT_EQ(DateUtils::convertSecondToHHMMSS(360'000), "100:00:00");
}

}  // namespace
}  // namespace tidewheel::moxui
