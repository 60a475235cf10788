/*
 * Converts platform dates and tells whether a newly received record differs from the one held
 * before.
 */
#include "sdk/context/service/Records.h"

#include "sdk/utils/Utils.h"

#include <algorithm>

namespace tidewheel::platform::sdk {

std::optional<QDateTime> readPlatformDate(const Value& text) {
    return DateHelper::getDateFromVellumDate(text.textOr());
}

Value platformDateText(const std::optional<QDateTime>& date) {
    return date ? Value(DateHelper::getVellumDateFromDate(*date)) : Value(nullptr);
}

bool differIn(const Value& one, const Value& other, const QStringList& fields) {
    return std::any_of(fields.begin(), fields.end(),
                       [&](const QString& field) { return !one[field].looselyEquals(other[field]); });
}

bool RecordView::replaceRecord(const Value& record, const QStringList& watchedFields) {
    // The old record is swapped out so that it can still be compared once the copy has taken its
    // place. With no watched fields, a record that follows another gives false.
    const Value previous = std::exchange(_record, record.shallowCopy());
    return previous.isNothing() || differIn(previous, record, watchedFields);
}

bool RecordView::strictFlag(const QString& field) const {
    const Value value = _record[field];
    // Anything but a boolean is judged by its text: the number 1 reads as "1" and passes, "true"
    // and "0" do not.
    return value.isBoolean() ? value.isTruthy() : value.toText() == "1";
}

}  // namespace tidewheel::platform::sdk
