/*
 * Checks the helpers for dates, texts, identifiers and errors at the inputs where their results
 * are easily mistaken.
 */
#include "sdk/utils/Utils.h"
#include "sdk/utils/service/SDKError.h"
#include "support/core/RuntimeTest.h"

#include <QRegularExpression>

namespace tidewheel::platform::sdk {

namespace {

using SdkUtils = RuntimeTest;

TEST_F(SdkUtils, PlatformDatesRoundTrip) {
    const QDateTime midnight(QDate(2013, 1, 5), QTime(0, 0));
    EXPECT_EQ(DateHelper::getVellumDateFromDate(midnight), "2013-01-05 00:00:00");
    EXPECT_EQ(DateHelper::getDateFromVellumDate("2013/01/05T00.00.00"), midnight);
    // A date of zeros gives no value at all, whereas a date without a time gives a value that
    // holds an invalid date. Callers must tell the two apart.
    EXPECT_FALSE(DateHelper::getDateFromVellumDate("0000-00-00 00:00:00"));
    EXPECT_FALSE(DateHelper::getDateFromVellumDate("2013-01-05").value().isValid());
}

TEST_F(SdkUtils, ReshapesTexts) {
    // Placeholders are filled one after another: {0} becomes {1}, which the next step turns into
    // 3. {2} has no value and stays.
    EXPECT_EQ(StringUtils::substitute("{0} {1} {2}", {Value::list({"{1}", 3})}), "3 3 {2}");
    EXPECT_EQ(GlobalUtils::camelize("access_token"), "AccessToken");
    EXPECT_EQ(GlobalUtils::uncamelize("accessToken URLPath"), "access_token urlpath");
    EXPECT_EQ(GlobalUtils::firstLetterToLowerCase(""), "");
}

TEST_F(SdkUtils, IdentifiersOfOneMillisecondShareOnlyTheirTime) {
    const QString first = UIDUtils::createUID();
    const QString second = UIDUtils::createUID();
    EXPECT_TRUE(first.contains(QRegularExpression("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$")));
    // The last group starts at index 24, and its first eight digits carry the time.
    EXPECT_EQ(first.mid(24, 8), second.mid(24, 8));
    EXPECT_NE(first, second);
}

// An empty type still counts as given. Without one, the code serves as type, and as it is not a
// number, code() is 0.
TEST_F(SdkUtils, AnErrorsTypeIsChosenByPresenceNotContent) {
    EXPECT_EQ(SDKError(Value::record({{"type", ""}, {"code", "Other"}})).type(), "");
    const SDKError status(Value::record({{"code", SDKError::CALL_FAILED}, {"description", "Lost"}}));
    EXPECT_EQ(status.toString(), "[SDKError NetConnection.Call.Failed\nLost]");
    EXPECT_EQ(status.code(), 0);
}

}  // namespace

}  // namespace tidewheel::platform::sdk
