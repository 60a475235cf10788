#pragma once

#include <QColor>
#include <QImage>
#include <QStringList>

namespace tidewheel::pictures {

struct SheetLayout {
    QSize cell;
    int columns = 0;
    QColor background;
};

/// Shows drawings side by side, each fitted into a cell above its name.
/// `file.svg#id` shows one element of a drawing, and `file.svg#` each of its
/// top-level elements and definitions that has an id.
QImage contactSheet(const QStringList& drawings, const SheetLayout& layout);

}  // namespace tidewheel::pictures
