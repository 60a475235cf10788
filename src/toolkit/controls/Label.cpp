/*
 * Breaks plain text into lines with QTextLayout and paints them row by row. wrap() does the
 * breaking for both measure() and layout(): measuring limits it by the maximum number of lines
 * alone, while layout() also counts how many rows the height has room for. draw() and
 * displayedLines() share the result that layout() keeps, so the lines reported are the lines
 * painted.
 */
#include "toolkit/controls/Label.h"

#include "toolkit/style/Colors.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

namespace tidewheel::toolkit {
namespace {

// A width at which only the breaks in the text itself end a line.
constexpr double ENDLESS = 1e6;
// Scaling and rounding must not push a last word over the edge.
constexpr double SLACK = 0.5;

// Rounded up to a whole number. Measuring and drawing both count in this height, so a label that
// gets the size it measured has room for all its rows.
double lineHeightOf(const QFont& font) {
    return std::ceil(QFontMetricsF(font).height());
}

}  // namespace

// One result of wrapping together with the inputs that it was made from. Anything else that comes
// to affect the lines has to be stored here and compared in layout(), or old lines would be drawn.
struct Label::Layout {
    QString text;
    QFont font;
    QSizeF room;
    int maxLines;
    double lineHeight;
    QStringList lines;
    // For each line, its advance and the rectangle that its letters may cover, from the start of its baseline.
    std::vector<std::pair<double, QRectF>> extents;
};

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

QStringList Label::wrap(const QFont& font, double width, int mostLines) const {
    // QTextLayout breaks at a line separator but not at '\n'. One character replaces one, so the
    // positions of the lines index into this text.
    const QString text = QString(_text).remove('\r').replace('\n', QChar::LineSeparator);
    QTextLayout layout(text, font);
    QTextOption option;
    // A word that is wider than the line is broken inside.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);

    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width + SLACK);
        // The last line allowed takes all the text that is left, and elidedText() shortens it if
        // it is too wide. With mostLines at 0 this is never met, because the count starts at 1.
        if (lines.size() + 1 == mostLines) {
            const QString rest = text.mid(line.textStart()).replace(QChar::LineSeparator, ' ');
            lines << QFontMetricsF(layout.font()).elidedText(rest, Qt::ElideRight, width + SLACK);
            break;
        }
        // A line includes the blanks or the separator at which it broke. Counted in its advance,
        // they would push centred and right-aligned text to the left.
        QString words = text.mid(line.textStart(), line.textLength());
        while (!words.isEmpty() && words.back().isSpace())
            words.chop(1);
        lines << words;
    }
    layout.endLayout();
    return lines;
}

const Label::Layout& Label::layout(const QFont& font, QSizeF room) const {
    if (_layout && _layout->text == _text && _layout->font == font && _layout->room == room &&
        _layout->maxLines == _maxLines)
        return *_layout;
    const double lineHeight = lineHeightOf(font);
    // One line is kept however low the room is. A height of 50 with lines of 20 gives int(50.5 /
    // 20) = 2.
    const int fitting = std::max(1, int((room.height() + SLACK) / lineHeight));
    auto laidOut = std::make_shared<Layout>(
        Layout{.text = _text,
               .font = font,
               .room = room,
               .maxLines = _maxLines,
               .lineHeight = lineHeight,
               .lines = wrap(font, room.width(), _maxLines > 0 ? std::min(_maxLines, fitting) : fitting),
               .extents = {}});
    const QFontMetricsF metrics(font);
    for (const QString& line : laidOut->lines)
        laidOut->extents.emplace_back(metrics.horizontalAdvance(line), metrics.boundingRect(line));
    _layout = std::move(laidOut);
    // The reference holds until a call with other inputs replaces the layout.
    return *_layout;
}

QStringList Label::displayedLines() const {
    return layout(font(), size().shrunkBy(padding())).lines;
}

QSizeF Label::measure() {
    const QFont shown = font();
    const QFontMetricsF metrics(shown);
    double longest = 0;
    for (const QString& line : wrap(shown, ENDLESS, _maxLines)) {
        // A last letter may reach beyond its advance, and would then be wrapped.
        const double overhang = line.isEmpty() ? 0 : std::max(0.0, -metrics.rightBearing(line.back()));
        longest = std::max(longest, std::ceil(metrics.horizontalAdvance(line) + overhang));
    }

    // The height follows from the present width. Before there is one, the text counts as
    // unwrapped.
    const double room = size().shrunkBy(padding()).width();
    const qsizetype lines = wrap(shown, room > 0 ? room : ENDLESS, _maxLines).size();
    return QSizeF(longest, double(lines) * lineHeightOf(shown)).grownBy(padding());
}

void Label::draw(QPainter& painter) const {
    drawBox(painter);
    const QFont shown = font();
    const QRectF room = area().marginsRemoved(padding());
    const Layout& laidOut = layout(shown, room.size());
    const double spare = room.height() - double(laidOut.lines.size()) * laidOut.lineHeight;
    const QString vertical = style(Style::VERTICAL_ALIGN).toText();
    const Qt::Alignment alignment = textAlignment(*this);
    // A line that lies wholly outside what is being painted, as when something moves beside the label, is left out.
    const std::optional<QRectF> painted =
        painter.hasClipping() ? std::optional(painter.clipBoundingRect()) : std::nullopt;
    // Smoothed edges reach a little beyond the letters.
    const double smoothing = laidOut.lineHeight / 4;
    // The rectangles in the extents start from the baseline and the rows from their top; the
    // ascent leads from one to the other.
    const double ascent = QFontMetricsF(shown).ascent();

    QRectF row(room.topLeft(), QSizeF(room.width(), laidOut.lineHeight));
    row.translate(0, vertical == "middle" ? std::round(spare / 2) : vertical == "bottom" ? spare : 0);
    painter.setFont(shown);
    painter.setPen(paintColor(style(Style::COLOR).toColor()));
    for (std::size_t index = 0; index < laidOut.extents.size(); ++index) {
        const auto& [advance, letters] = laidOut.extents[index];
        // In a row of 100, a line of 60 starts at 20 when centred and at 40 when aligned right.
        const double indent = alignment == Qt::AlignHCenter ? (row.width() - advance) / 2
                              : alignment == Qt::AlignRight ? row.width() - advance
                                                            : 0;
        const QRectF covered = letters.translated(row.left() + indent, row.top() + ascent)
                                   .adjusted(-smoothing, -smoothing, smoothing, smoothing);
        if (!painted || painted->intersects(covered))
            painter.drawText(row, int(alignment) | Qt::TextSingleLine | Qt::TextDontClip, laidOut.lines[index]);
        // Lines that were left out take up their row too.
        row.translate(0, row.height());
    }
}

}  // namespace tidewheel::toolkit
