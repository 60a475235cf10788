/*
 * Draws a grid of captioned cells into one image. The requested names are expanded first, so that
 * `file.svg#` turns into one entry per element, and the grid is sized from the expanded list.
 * Whole drawings share one SvgInliner, which parses a file once for the sheet, while a single
 * element is first wrapped in a small temporary drawing.
 */
#include "ContactSheet.h"

#include <QDir>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryFile>

#include "SvgInliner.h"

namespace tidewheel::pictures {

namespace {

constexpr int MARGIN = 6;
constexpr int CAPTION_HEIGHT = 16;

QStringList withElementsListed(const QStringList& drawings) {
    QStringList result;
    for (const QString& drawing : drawings) {
        if (!drawing.endsWith('#')) {
            result << drawing;
            continue;
        }
        pugi::xml_document document;
        document.load_file(drawing.chopped(1).toUtf8().constData());
        // Elements with a `stop` child are gradients, which show nothing by themselves, so they
        // get no cell.
        for (const auto& found : document.select_nodes("(/svg/* | /svg/defs/*)[@id][not(stop)]")) {
            result << drawing + found.node().attribute("id").value();
        }
    }
    return result;
}

QRectF fitted(const QSizeF& size, const QRectF& cell) {
    QRectF area(QPointF(), size.scaled(cell.size(), Qt::KeepAspectRatio));
    area.moveCenter(cell.center());
    return area;
}

void paintDrawing(QPainter& painter, const QString& drawing, const QRectF& cell, SvgInliner& inliner) {
    if (!drawing.contains('#')) {
        QSvgRenderer renderer(inliner.inlined(drawing));
        const QRectF area = fitted(renderer.viewBoxF().size(), cell);
        // Shapes may reach beyond the view box; without the clip they would paint over
        // neighbouring cells.
        painter.setClipRect(area);
        renderer.render(&painter, area);
        painter.setClipping(false);
        return;
    }
    QTemporaryFile wrapper;
    wrapper.open();
    // The path is absolute because the inliner resolves references against the wrapper's own
    // folder. The `use` sits at depth 0, so its id survives inlining and the group can be found as
    // `shown`.
    wrapper.write(QString(R"(<svg xmlns="http://www.w3.org/2000/svg" stroke-linecap="round" stroke-linejoin="round">)"
                          R"(<use id="shown" href="%1"/></svg>)")
                      .arg(QDir().absoluteFilePath(drawing).toHtmlEscaped())
                      .toUtf8());
    // The inliner opens the file by name, so the buffered text has to be written out first.
    wrapper.flush();
    QSvgRenderer renderer(SvgInliner().inlined(wrapper.fileName()));
    renderer.render(&painter, "shown", fitted(renderer.boundsOnElement("shown").size(), cell));
}

}  // namespace

QImage contactSheet(const QStringList& drawings, const SheetLayout& layout) {
    const QStringList entries = withElementsListed(drawings);
    const int count = static_cast<int>(entries.size());
    // At least one column keeps the divisions below valid when there are no entries. Seven entries
    // in six columns take (7 + 5) / 6 = 2 rows.
    const int columns = std::max(1, std::min(layout.columns, count));
    const QSize step = layout.cell + QSize(MARGIN, MARGIN + CAPTION_HEIGHT);
    QImage sheet(columns * step.width() + MARGIN, (count + columns - 1) / columns * step.height() + MARGIN,
                 QImage::Format_RGB32);
    sheet.fill(layout.background);

    QPainter painter(&sheet);
    SvgInliner inliner;
    for (int index = 0; index < count; ++index) {
        const QRect cell(QPoint(MARGIN + index % columns * step.width(), MARGIN + index / columns * step.height()),
                         layout.cell);
        paintDrawing(painter, entries[index], cell, inliner);
        painter.drawText(QRect(cell.left(), cell.bottom(), cell.width(), CAPTION_HEIGHT), Qt::AlignCenter,
                         entries[index].section('/', -1).section('#', -1));
    }
    return sheet;
}

}  // namespace tidewheel::pictures
