#pragma once

#include <QColor>
#include <QRectF>
#include <QStringList>
#include <vector>

#include "core/core/Error.h"

namespace tidewheel::inline runtime {

// A clip file is faulty, or code asked a clip for something that it does not have.
class ClipError : public Error {
public:
    using Error::Error;
};

// One line of a clip file, read word by word. Whatever does not fit throws a `ClipError` that names the file and the
// line.
class Statement {
public:
    Statement(QString file, int line, const QString& text);

    [[noreturn]] void fail(const QString& problem) const;

    bool atEnd() const { return _next == _words.size(); }
    void expectEnd() const;
    // The word `ahead` places on, or nothing.
    QString peek(int ahead = 0) const { return _words.value(_next + ahead); }
    // Takes the next word if it is this one.
    bool accept(const QString& word);

    // `what` says what was expected, for the error.
    QString word(const QString& what);
    double number() { return numbers(1, 1).front(); }
    QPointF point();
    QRectF rect();
    QColor color() { return toColor(word("a colour")); }
    // Values joined by commas.
    QStringList list(const QString& what);
    std::vector<double> numbers(int least, int most) { return toNumbers(list("a number"), least, most); }

    std::vector<double> toNumbers(const QStringList& texts, int least, int most) const;
    QColor toColor(const QString& text) const;

private:
    QString _file;
    int _line;
    QStringList _words;
    qsizetype _next = 0;
};

}  // namespace tidewheel::inline runtime
