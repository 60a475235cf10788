/*
 * Splits one line of a clip file into words, which callers then take from left to right. The
 * constructor does all the splitting, and the reading methods move one shared position forward.
 * Faults found on the way go to fail, which throws, so a caller never goes on with half a value.
 */
#include "stage/clip/Statement.h"

#include <QRegularExpression>

namespace tidewheel::inline runtime {
namespace {

constexpr double LARGEST_NUMBER = 100'000;

}

Statement::Statement(QString file, int line, const QString& text) : _file(std::move(file)), _line(line) {
    static const QRegularExpression TOKEN(R"(//.*|"[^"]*"?|[=,:]|[^\s=,:"]+)");
    // Quoted text keeps its quotes here, so a quoted comma is not taken for a separator; word
    // strips them later. `x 1:0` becomes x, 1, : and 0, while a//b stays one word, since // opens
    // a comment only where a token begins.
    for (const QRegularExpressionMatch& match : TOKEN.globalMatch(text)) {
        const QString token = match.captured();
        // A lone quotation mark both starts and ends with one, hence the test of the size.
        if (token.startsWith('"') && (token.size() < 2 || !token.endsWith('"'))) {
            fail("the quotation is not closed");
        }
        if (!token.startsWith("//")) {
            _words << token;
        }
    }
}

void Statement::fail(const QString& problem) const {
    throw ClipError(QString("%1:%2: %3").arg(_file, QString::number(_line), problem));
}

void Statement::expectEnd() const {
    if (!atEnd()) {
        fail("unexpected '" + peek() + "'");
    }
}

bool Statement::accept(const QString& word) {
    const bool found = !atEnd() && peek() == word;
    _next += found ? 1 : 0;
    return found;
}

QString Statement::word(const QString& what) {
    if (atEnd() || peek() == "," || peek() == ":" || peek() == "=") {
        fail("expected " + what);
    }
    const QString& found = _words[_next++];
    return found.startsWith('"') ? found.sliced(1).chopped(1) : found;
}

QPointF Statement::point() {
    const auto values = numbers(2, 2);
    return {values[0], values[1]};
}

QRectF Statement::rect() {
    const auto values = numbers(4, 4);
    // 10,10,-4,6 becomes the rectangle 6,10,4,6.
    return QRectF(values[0], values[1], values[2], values[3]).normalized();
}

QStringList Statement::list(const QString& what) {
    QStringList values;
    do {
        values << word(what);
    } while (accept(","));
    return values;
}

std::vector<double> Statement::toNumbers(const QStringList& texts, int least, int most) const {
    if (texts.size() < least || texts.size() > most) {
        fail(QString("expected %1 number(s), not '%2'").arg(texts.size() < least ? least : most).arg(texts.join(',')));
    }
    std::vector<double> values;
    for (const QString& text : texts) {
        bool isNumber = false;
        values.push_back(text.toDouble(&isNumber));
        if (!isNumber || !(std::abs(values.back()) <= LARGEST_NUMBER)) {
            fail("'" + text + "' is not a usable number");
        }
    }
    return values;
}

QColor Statement::toColor(const QString& text) const {
    const QColor color = QColor::fromString(text);
    if (!color.isValid()) {
        fail("'" + text + "' is not a colour");
    }
    return color;
}

}  // namespace tidewheel::inline runtime
