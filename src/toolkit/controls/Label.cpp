#include "toolkit/controls/Label.h"

#include "toolkit/style/Colors.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

namespace tidewheel::toolkit {
namespace {

constexpr double ENDLESS = 1e6;
// Scaling and rounding must not push a last word over the edge.
constexpr double SLACK = 0.5;

}  // namespace

Qt::Alignment textAlignment(const Component& component) {
    const QString align = component.style(Style::TEXT_ALIGN).toText();
    return align == "center" ? Qt::AlignHCenter : align == "right" ? Qt::AlignRight : Qt::AlignLeft;
}

Label::Label(QString text) : _text(std::move(text)) {
    addStyleKind("Label");
    measureByWidth();
}

void Label::setText(const QString& text) {
    if (std::exchange(_text, text) == text)
        return;
    invalidateSize();
    redraw();
}

void Label::setMaxDisplayedLines(int lines) {
    _maxLines = lines;
    invalidateSize();
    redraw();
}

double Label::lineHeight() const {
    return std::ceil(QFontMetricsF(font()).height());
}

QStringList Label::wrap(double width, int mostLines) const {
    const QString text = QString(_text).remove('\r').replace('\n', QChar::LineSeparator);
    QTextLayout layout(text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);

    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width + SLACK);
        if (lines.size() + 1 == mostLines) {
            const QString rest = text.mid(line.textStart()).replace(QChar::LineSeparator, ' ');
            lines << QFontMetricsF(layout.font()).elidedText(rest, Qt::ElideRight, width + SLACK);
            break;
        }
        QString words = text.mid(line.textStart(), line.textLength());
        while (!words.isEmpty() && words.back().isSpace())
            words.chop(1);
        lines << words;
    }
    layout.endLayout();
    return lines;
}

QStringList Label::displayedLines() const {
    const QSizeF room = size().shrunkBy(padding());
    const int fitting = std::max(1, int((room.height() + SLACK) / lineHeight()));
    return wrap(room.width(), _maxLines > 0 ? std::min(_maxLines, fitting) : fitting);
}

QSizeF Label::measure() {
    const QFontMetricsF metrics(font());
    double longest = 0;
    for (const QString& line : wrap(ENDLESS, _maxLines)) {
        // A last letter may reach beyond its advance, and would then be wrapped.
        const double overhang = line.isEmpty() ? 0 : std::max(0.0, -metrics.rightBearing(line.back()));
        longest = std::max(longest, std::ceil(metrics.horizontalAdvance(line) + overhang));
    }

    const double room = size().shrunkBy(padding()).width();
    const qsizetype lines = wrap(room > 0 ? room : ENDLESS, _maxLines).size();
    return QSizeF(longest, double(lines) * lineHeight()).grownBy(padding());
}

void Label::draw(QPainter& painter) const {
    drawBox(painter);
    const QStringList lines = displayedLines();
    const QRectF room = area().marginsRemoved(padding());
    const double spare = room.height() - double(lines.size()) * lineHeight();
    const QString vertical = style(Style::VERTICAL_ALIGN).toText();

    QRectF row(room.topLeft(), QSizeF(room.width(), lineHeight()));
    row.translate(0, vertical == "middle" ? std::round(spare / 2) : vertical == "bottom" ? spare : 0);
    painter.setFont(font());
    painter.setPen(paintColor(style(Style::COLOR).toColor()));
    for (const QString& line : lines) {
        painter.drawText(row, int(textAlignment(*this)) | Qt::TextSingleLine | Qt::TextDontClip, line);
        row.translate(0, row.height());
    }
}

}  // namespace tidewheel::toolkit
