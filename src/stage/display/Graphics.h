#pragma once

// The drawing of a shape or sprite: figures, each with the fill and the line that were set when it was drawn.
// Colours are 0xRRGGBB. A fill takes taps even when it is fully transparent.

#include <QBrush>
#include <QPainterPath>
#include <QPen>

#include <vector>

namespace tidewheel::inline runtime {

class BitmapData;
class DisplayObject;

class Graphics {
public:
    struct Radii {
        double topLeft = 0;
        double topRight = 0;
        double bottomLeft = 0;
        double bottomRight = 0;
    };

    explicit Graphics(DisplayObject& owner) : _owner(owner) {}

    void clear();
    void beginFill(QRgb color, double alpha = 1);
    void beginGradientFill(const QGradient& gradient) { begin(gradient, _figures.back().pen); }
    // Tiles the pixels as they are now.
    void beginBitmapFill(const BitmapData& pixels, const QTransform& matrix = {});
    void endFill() { begin(Qt::NoBrush, _figures.back().pen); }
    // A thickness of 0 ends the line.
    void lineStyle(double thickness = 0, QRgb color = 0, double alpha = 1);

    void moveTo(double x, double y) { edit().moveTo(x, y); }
    void lineTo(double x, double y) { edit().lineTo(x, y); }
    void curveTo(double controlX, double controlY, double x, double y) { edit().quadTo(controlX, controlY, x, y); }
    void drawPath(const QPainterPath& path) { edit().addPath(path); }
    void drawRect(double x, double y, double width, double height) { edit().addRect(x, y, width, height); }
    // `ellipse` is twice the radius of the corners.
    void drawRoundRect(double x, double y, double width, double height, double ellipse);
    void drawRoundRect(const QRectF& area, const Radii& radii);
    void drawEllipse(double x, double y, double width, double height) { edit().addEllipse(x, y, width, height); }
    void drawCircle(double x, double y, double radius) { edit().addEllipse({x, y}, radius, radius); }

    QRectF bounds() const;
    bool covers(QPointF point) const;
    void paint(QPainter& painter) const;

private:
    struct Figure {
        QBrush brush = Qt::NoBrush;
        QPen pen = Qt::NoPen;
        QPainterPath path;
    };

    void begin(QBrush brush, QPen pen);
    QPainterPath& edit();

    DisplayObject& _owner;
    std::vector<Figure> _figures{1};
};

}  // namespace tidewheel::inline runtime
