#pragma once

// How a group measures and places its elements. Gaps and padding come from the group's styles.

#include <QList>
#include <QMarginsF>
#include <QRectF>

#include <variant>

namespace tidewheel::toolkit {

class Component;

// `Stretch` fills the room, but leaves an element with a size of its own at the start.
enum class Align { Start, Center, End, Stretch };

// Each element where its position or its edge and centre constraints put it.
struct FreeLayout {};

// Elements with a percent size along the line share the room that the others leave.
struct LineLayout {
    Qt::Orientation direction = Qt::Vertical;
    Align across = Align::Stretch;
    Align along = Align::Start;
    // Every element gets this length along the line, if it is above 0.
    double cellLength = 0;
};

// Equal cells, filled row by row and centred. With 0 columns, as many as fit.
struct TileLayout {
    int columns = 0;
};

using Layout = std::variant<FreeLayout, LineLayout, TileLayout>;

constexpr LineLayout columnLayout(Align across = Align::Stretch) {
    return {Qt::Vertical, across};
}

constexpr LineLayout rowLayout(Align across = Align::Center) {
    return {Qt::Horizontal, across};
}

// The elements of one group, with the room that they have at present.
struct Arrangement {
    QList<Component*> elements;
    QRectF room;
    double gap = 0;
};

QSizeF measure(const Layout& layout, const Arrangement& arrangement);
void arrange(const Layout& layout, const Arrangement& arrangement);

}  // namespace tidewheel::toolkit
