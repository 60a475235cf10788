#pragma once

// A window on content that is taller than the room it has. The content takes the scroller's width.

#include "toolkit/controls/DragScroll.h"
#include "toolkit/controls/Label.h"

namespace tidewheel::toolkit {

class Scroller : public Component {
public:
    explicit Scroller(Component* viewport = nullptr);

    Component* viewport() const { return _viewport; }
    void setViewport(Component* viewport);
    double scrollPosition() const { return _scroll->position(); }
    void setScrollPosition(double position) { _scroll->setPosition(position); }
    double maxScrollPosition() const { return _scroll->maximum(); }

    bool canShrink() const override { return true; }

protected:
    QSizeF measure() override;
    void layOut(QSizeF size) override;
    void draw(QPainter& painter) const override { drawBox(painter); }
    bool isSolid() const override { return true; }

private:
    void placeThumb();
    void reveal(const Event& focusEvent);

    Ref<Component> _viewport;
    Ref<Component> _thumb;
    Ref<DragScroll> _scroll;
};

// Plain text of any length, to be read in a scroller.
class TextArea : public Scroller {
public:
    explicit TextArea(const QString& text = {});

    QString text() const { return _label->text(); }
    // Scrolls back to the top.
    void setText(const QString& text);

private:
    Ref<Label> _label;
};

}  // namespace tidewheel::toolkit
