/*
 * A drawing is kept as a list of figures, of which the last is the open one. Setting a fill or a
 * line opens a new figure, path edits go into it and tell the owner, and painting, measuring and
 * hit tests walk the list. The list is never empty, and the code that reads its last element
 * relies on that.
 */
#include "stage/display/Graphics.h"

#include "stage/display/Bitmap.h"

#include <QPainter>

namespace tidewheel::inline runtime {
namespace {

QColor withAlpha(QRgb color, double alpha) {
    return {qRed(color), qGreen(color), qBlue(color), qRound(255 * std::clamp(alpha, 0.0, 1.0))};
}

}  // namespace

void Graphics::clear() {
    _figures = {Figure()};
    _owner.contentChanged();
}

void Graphics::beginFill(QRgb color, double alpha) {
    begin(withAlpha(color, alpha), _figures.back().pen);
}

void Graphics::beginBitmapFill(const BitmapData& pixels, const QTransform& matrix) {
    QBrush brush(pixels.image());
    // The scale comes first, so that a picture of density 2 is laid at half its pixel size before
    // the matrix acts.
    brush.setTransform(QTransform::fromScale(1 / pixels.density(), 1 / pixels.density()) * matrix);
    begin(brush, _figures.back().pen);
}

void Graphics::lineStyle(double thickness, QRgb color, double alpha) {
    const QPen pen(withAlpha(color, alpha), thickness, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // Qt draws a pen of width 0 as a line one pixel wide, so a thickness of 0 has to become no
    // pen.
    begin(_figures.back().brush, thickness > 0 ? pen : Qt::NoPen);
}

void Graphics::begin(QBrush brush, QPen pen) {
    // This is built before the old figure can go, because it takes over the position where the
    // last path stood. A path with only a start point counts as empty and is replaced: a fill, a
    // line style and then a rectangle make one figure.
    Figure next{std::move(brush), std::move(pen), QPainterPath(_figures.back().path.currentPosition())};
    if (_figures.back().path.isEmpty())
        _figures.pop_back();
    _figures.push_back(std::move(next));
}

QPainterPath& Graphics::edit() {
    _owner.contentChanged();
    return _figures.back().path;
}

void Graphics::drawRoundRect(double x, double y, double width, double height, double ellipse) {
    const double radius = ellipse / 2;
    drawRoundRect({x, y, width, height}, {radius, radius, radius, radius});
}

void Graphics::drawRoundRect(const QRectF& area, const Radii& radii) {
    QPainterPath path;
    const auto corner = [&](double radius, void (QRectF::*align)(const QPointF&), QPointF point, double startAngle) {
        // No corner is wider than the shorter side: radius 30 in an area of 100 by 20 gives a
        // diameter of 20.
        const double diameter = std::min({2 * radius, area.width(), area.height()});
        QRectF circle(0, 0, diameter, diameter);
        (circle.*align)(point);
        if (diameter > 0)
            path.arcTo(circle, startAngle, -90);
        else
            path.lineTo(point);
    };
    path.moveTo(area.left(), area.center().y());
    corner(radii.topLeft, &QRectF::moveTopLeft, area.topLeft(), 180);
    corner(radii.topRight, &QRectF::moveTopRight, area.topRight(), 90);
    corner(radii.bottomRight, &QRectF::moveBottomRight, area.bottomRight(), 0);
    corner(radii.bottomLeft, &QRectF::moveBottomLeft, area.bottomLeft(), 270);
    path.closeSubpath();
    drawPath(path);
}

QRectF Graphics::bounds() const {
    QRectF bounds;
    for (const Figure& figure : _figures) {
        const double reach = figure.pen.style() == Qt::NoPen ? 0 : figure.pen.widthF() / 2;
        // Without this test, a pen would give a figure with nothing drawn a square around its
        // start point.
        if (!figure.path.isEmpty())
            bounds |= figure.path.boundingRect().adjusted(-reach, -reach, reach, reach);
    }
    return bounds;
}

bool Graphics::covers(QPointF point) const {
    return std::any_of(_figures.begin(), _figures.end(), [&](const Figure& figure) {
        return (figure.brush.style() != Qt::NoBrush && figure.path.contains(point)) ||
               (figure.pen.style() != Qt::NoPen &&
                QPainterPathStroker(figure.pen).createStroke(figure.path).contains(point));
    });
}

void Graphics::paint(QPainter& painter) const {
    for (const Figure& figure : _figures) {
        painter.setBrush(figure.brush);
        painter.setPen(figure.pen);
        painter.drawPath(figure.path);
    }
}

}  // namespace tidewheel::inline runtime
