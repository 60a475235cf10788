#include "sdk/utils/Utils.h"

#include "core/core/Clock.h"
#include "core/core/Text.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace tidewheel::platform::sdk {

QString StringUtils::substitute(const QString& text, const QList<Value>& values) {
    return runtime::substitute(text, values.size() == 1 && values.first().isList() ? values.first().items() : values);
}

QString GlobalUtils::camelize(const QString& text) {
    QString result;
    for (const QString& piece : text.split('_'))
        result += firstLetterToUpperCase(piece);
    return result;
}

QString GlobalUtils::uncamelize(const QString& text) {
    return QString(text).replace(QRegularExpression("([a-z])([A-Z])"), "\\1_\\2").toLower();
}

std::optional<QDateTime> DateHelper::getDateFromVellumDate(const QString& text) {
    if (text.isEmpty() || text == NO_DATE)
        return std::nullopt;
    bool valid = true;
    const auto field = [&](int position, int length) {
        bool isNumber = false;
        const int number = text.mid(position, length).toInt(&isNumber);
        valid = valid && isNumber;
        return number;
    };
    const QDate date(field(0, 4), field(5, 2), field(8, 2));
    const QTime time(field(11, 2), field(14, 2), field(17, 2));
    return valid && time.isValid() ? QDateTime(date, time) : QDateTime();
}

std::optional<QString> DateHelper::getVellumDateFromDate(const std::optional<QDateTime>& date) {
    if (!date || !date->isValid())
        return std::nullopt;
    return date->toLocalTime().toString("yyyy-MM-dd HH:mm:ss");
}

QString UIDUtils::createUID() {
    const auto digits = [](quint32 number, int count) { return QString::asprintf("%08X", number).right(count); };
    const auto random = [&](int count) { return digits(QRandomGenerator::system()->generate(), count); };
    const QString time = digits(quint32(Clock::date().toMSecsSinceEpoch()), 8);
    return QStringList{random(8), random(4), random(4), random(4), time + random(4)}.join('-');
}

}  // namespace tidewheel::platform::sdk
