/*
 * Computes the measured size and the element places for free, line and tile layouts. Measuring
 * only reads the elements, while arranging ends in a place() call for each. The free and line
 * layouts view an element as an Extent along one axis and work out a Span for it, then join two
 * spans into an area; tiles share one cell size instead.
 */
#include "toolkit/Layout.h"

#include "toolkit/Component.h"

namespace tidewheel::toolkit {
namespace {

// A stretch of one axis.
struct Span {
    double start = 0;
    double length = 0;
};

// One element as seen along one axis, so that each rule is written once for both.
struct Extent {
    Extent(const Component& element, Qt::Orientation axis)
        : rules(element.constraints(axis)), isFixed(element.hasOwnSize(axis)),
          canShrink(axis == Qt::Horizontal && element.canShrink()),
          preferred(axis == Qt::Horizontal ? element.layoutSize().width() : element.layoutSize().height()),
          position(axis == Qt::Horizontal ? element.layoutPosition().x() : element.layoutPosition().y()) {}

    double lengthIn(double room) const {
        // A percent replaces the preferred length: 50 in a room of 200 gives 100. Without one,
        // only an element that can shrink is held to the room; others may stick out of it.
        if (rules.percent)
            return room * *rules.percent / 100;
        return canShrink ? std::min(preferred, room) : preferred;
    }

    AxisConstraints rules;
    bool isFixed;
    // True only along the horizontal axis, so a preferred height is not cut down to the room.
    bool canShrink;
    double preferred;
    double position;
};

Qt::Orientation other(Qt::Orientation axis) {
    return axis == Qt::Horizontal ? Qt::Vertical : Qt::Horizontal;
}

Span spanOf(const QRectF& area, Qt::Orientation axis) {
    return axis == Qt::Horizontal ? Span{area.left(), area.width()} : Span{area.top(), area.height()};
}

QRectF areaOf(Span horizontal, Span vertical) {
    return {horizontal.start, vertical.start, horizontal.length, vertical.length};
}

// Centred things land on whole units, where they are drawn sharp.
double alignedStart(Span room, double length, Align align) {
    if (align == Align::Center)
        return room.start + std::round((room.length - length) / 2);
    return align == Align::End ? room.start + room.length - length : room.start;
}

double gapsBetween(qsizetype count, double gap) {
    // An empty list has no gaps, where a bare count - 1 would give a negative length.
    return double(std::max<qsizetype>(count - 1, 0)) * gap;
}

double neededLength(const Extent& extent) {
    const AxisConstraints& rules = extent.rules;
    // An offset from the centre costs twice its amount, because the room grows on both sides:
    // length 100 with offset 10 needs 120.
    if (rules.center)
        return extent.preferred + 2 * std::abs(*rules.center);
    // Without a start or end rule the element's own position counts, so length 50 at position 20
    // needs 70. With only an end rule the position is ignored.
    return extent.preferred + rules.start.value_or(rules.end ? 0 : extent.position) + rules.end.value_or(0);
}

Span constrainedSpan(const Extent& extent, Span room) {
    const AxisConstraints& rules = extent.rules;
    const double available = std::max(0.0, room.length - rules.start.value_or(0) - rules.end.value_or(0));
    // Two opposite edges stretch the element, unless a percent is set, which then applies to what
    // the edges leave: in a room of 200 with 10 on each side, 50 percent gives 90.
    const bool isStretched = rules.start && rules.end && !rules.percent;
    const double length = isStretched ? available : extent.lengthIn(available);
    // A centre rule decides the position even when edges are set; the edges still affect the
    // length. After it, start goes before end. With only an end of 10, length 50 in a room of 200
    // starts at 140.
    if (rules.center)
        return {alignedStart(room, length, Align::Center) + *rules.center, length};
    if (rules.start)
        return {room.start + *rules.start, length};
    if (rules.end)
        return {alignedStart(room, length, Align::End) - *rules.end, length};
    return {extent.position, length};
}

QSizeF measureWith(const FreeLayout&, const Arrangement& arrangement) {
    QSizeF size(0, 0);
    for (const Component* element : arrangement.elements)
        size = size.expandedTo({neededLength({*element, Qt::Horizontal}), neededLength({*element, Qt::Vertical})});
    return size;
}

void arrangeWith(const FreeLayout&, const Arrangement& arrangement) {
    for (Component* element : arrangement.elements) {
        element->place(areaOf(constrainedSpan({*element, Qt::Horizontal}, spanOf(arrangement.room, Qt::Horizontal)),
                              constrainedSpan({*element, Qt::Vertical}, spanOf(arrangement.room, Qt::Vertical))));
    }
}

QSizeF measureWith(const LineLayout& line, const Arrangement& arrangement) {
    double length = gapsBetween(arrangement.elements.size(), arrangement.gap);
    double breadth = 0;
    for (const Component* element : arrangement.elements) {
        // Elements with a percent count with their preferred length here, as there is no final
        // room yet to take a share of.
        length += line.cellLength > 0 ? line.cellLength : Extent(*element, line.direction).preferred;
        breadth = std::max(breadth, Extent(*element, other(line.direction)).preferred);
    }
    return line.direction == Qt::Horizontal ? QSizeF(length, breadth) : QSizeF(breadth, length);
}

QList<double> lengthsAlong(const LineLayout& line, const Arrangement& arrangement, double room) {
    if (line.cellLength > 0)
        return QList<double>(arrangement.elements.size(), line.cellLength);

    double spare = room - gapsBetween(arrangement.elements.size(), arrangement.gap);
    double percents = 0;
    double shrinkable = 0;
    for (const Component* element : arrangement.elements) {
        const Extent extent(*element, line.direction);
        percents += extent.rules.percent.value_or(0);
        // Elements with a percent share what is left once gaps and the other preferred lengths are
        // taken, so their own preferred length is not subtracted.
        spare -= extent.rules.percent ? 0 : extent.preferred;
        shrinkable += !extent.rules.percent && extent.canShrink ? extent.preferred : 0;
    }

    // In a room of 300 with two gaps of 10, one element of 80 and two at 100 percent, 200 is spare
    // for 200 percents, so each gets 100. The cap of room / 100 keeps a lone 50 percent at half
    // the room instead of all of it.
    const double perPercent = percents > 0 ? std::clamp(spare / percents, 0.0, room / 100) : 0;
    // Only elements that can shrink make up a shortage, in proportion to their length: 30 too few
    // with 120 shrinkable gives a factor of 0.75. It stops at zero, and whatever is still lacking
    // runs over the room.
    const double shrinking = spare < 0 && shrinkable > 0 ? std::max(0.0, 1 + spare / shrinkable) : 1;
    QList<double> lengths;
    for (const Component* element : arrangement.elements) {
        const Extent extent(*element, line.direction);
        lengths << (extent.rules.percent ? *extent.rules.percent * perPercent
                                         : extent.preferred * (extent.canShrink ? shrinking : 1));
    }
    return lengths;
}

Span spanAcross(const Extent& extent, Span room, Align align) {
    // An edge or centre rule of the element goes before the line's own alignment across.
    if (extent.rules.start || extent.rules.end || extent.rules.center)
        return constrainedSpan(extent, room);
    // A size of its own or a percent also prevents stretching; such an element then sits at the
    // start of the room.
    const bool isStretched = align == Align::Stretch && !extent.isFixed && !extent.rules.percent;
    const double length = isStretched ? room.length : extent.lengthIn(room.length);
    return {alignedStart(room, length, align), length};
}

void arrangeWith(const LineLayout& line, const Arrangement& arrangement) {
    const Span room = spanOf(arrangement.room, line.direction);
    const QList<double> lengths = lengthsAlong(line, arrangement, room.length);
    const double total = std::accumulate(lengths.begin(), lengths.end(), gapsBetween(lengths.size(), arrangement.gap));
    const Qt::Orientation cross = other(line.direction);

    // The line is aligned as a whole. If it is longer than the room, centring or end alignment
    // makes it begin before the room does.
    double position = alignedStart(room, total, line.along);
    for (qsizetype index = 0; index < lengths.size(); ++index) {
        Component* element = arrangement.elements[index];
        const Span along{position, lengths[index]};
        const Span across = spanAcross({*element, cross}, spanOf(arrangement.room, cross), line.across);
        element->place(line.direction == Qt::Horizontal ? areaOf(along, across) : areaOf(across, along));
        position += along.length + arrangement.gap;
    }
}

struct Tiles {
    Tiles(const TileLayout& layout, const Arrangement& arrangement) : gap(arrangement.gap) {
        for (const Component* element : arrangement.elements)
            cell = cell.expandedTo(element->layoutSize());
        const int count = int(arrangement.elements.size());
        // The extra gap makes up for the last column, which has none after it: (320 + 10) / (100 +
        // 10) fits 3 columns. The lower limit of 1 avoids dividing by zero when cells and gap are
        // empty.
        const int fitting = int((arrangement.room.width() + gap) / std::max(1.0, cell.width() + gap));
        // At least one column, even without elements, because rows and the arranging divide by it.
        columns = std::max(1, std::min(count, layout.columns > 0 ? layout.columns : fitting));
        // Rounds up, so 7 elements in 3 columns take 3 rows, and no elements take none.
        rows = (count + columns - 1) / columns;
    }

    QSizeF size() const {
        return {columns * cell.width() + gapsBetween(columns, gap), rows * cell.height() + gapsBetween(rows, gap)};
    }

    double gap;
    QSizeF cell{0, 0};
    int columns;
    int rows;
};

QSizeF measureWith(const TileLayout& layout, const Arrangement& arrangement) {
    return Tiles(layout, arrangement).size();
}

void arrangeWith(const TileLayout& layout, const Arrangement& arrangement) {
    const Tiles tiles(layout, arrangement);
    // The block of columns is centred as a whole, so an incomplete last row still starts at the
    // left column.
    const double left = alignedStart(spanOf(arrangement.room, Qt::Horizontal), tiles.size().width(), Align::Center);
    for (int index = 0; index < arrangement.elements.size(); ++index) {
        const int column = index % tiles.columns;
        const int row = index / tiles.columns;
        const QPointF corner(left + column * (tiles.cell.width() + tiles.gap),
                             arrangement.room.top() + row * (tiles.cell.height() + tiles.gap));
        arrangement.elements[index]->place({corner, tiles.cell});
    }
}

}  // namespace

QSizeF measure(const Layout& layout, const Arrangement& arrangement) {
    // Each kind in the variant needs its own measureWith() and arrangeWith(), or these visits do
    // not compile.
    return std::visit([&](const auto& kind) { return measureWith(kind, arrangement); }, layout);
}

void arrange(const Layout& layout, const Arrangement& arrangement) {
    std::visit([&](const auto& kind) { arrangeWith(kind, arrangement); }, layout);
}

}  // namespace tidewheel::toolkit
