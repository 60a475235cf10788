#pragma once

// Plain text. With a box it wraps and is aligned within it; without one it is as large as its words.

#include "stage/display/DisplayObject.h"
#include "stage/display/TextFormat.h"

namespace tidewheel::inline runtime {

class TextField : public DisplayObject {
public:
    explicit TextField(QString text = {}, TextFormat format = {}, std::optional<QRectF> box = {})
        : _text(std::move(text)), _format(std::move(format)), _box(box) {}

    const QString& text() const { return _text; }
    void setText(const QString& text);
    const TextFormat& format() const { return _format; }
    void setFormat(const TextFormat& format);
    void setBox(const std::optional<QRectF>& box);
    // Where the words lie.
    QRectF textBounds() const;

    QString displayText() const override { return _text; }

protected:
    QRectF contentBounds() const override { return textBounds() | _box.value_or(QRectF()); }
    void paint(QPainter& painter) const override;

private:
    int flags() const;

    QString _text;
    TextFormat _format;
    std::optional<QRectF> _box;
};

}  // namespace tidewheel::inline runtime
