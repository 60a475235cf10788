#pragma once

// A display object that is only a drawing.

#include "stage/display/DisplayObject.h"
#include "stage/display/Graphics.h"

namespace tidewheel::inline runtime {

// Gives a display object of the class `Base` a drawing as its content.
template <class Base>
class Drawable : public Base {
public:
    Graphics& graphics() {
        if (!_graphics)
            _graphics = std::make_unique<Graphics>(*this);
        return *_graphics;
    }

protected:
    QRectF contentBounds() const override { return _graphics ? _graphics->bounds() : QRectF(); }
    bool hitsContent(QPointF point) const override { return _graphics && _graphics->covers(point); }
    void paint(QPainter& painter) const override {
        if (_graphics)
            _graphics->paint(painter);
    }

private:
    std::unique_ptr<Graphics> _graphics;
};

class Shape : public Drawable<DisplayObject> {};

}  // namespace tidewheel::inline runtime
