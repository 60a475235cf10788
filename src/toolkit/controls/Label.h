#pragma once

// Plain text, never markup: names and errors come from the server. It wraps to the width that it is given, and ends
// with an ellipsis where lines or height run out.

#include "toolkit/Component.h"

namespace tidewheel::toolkit {

class Label : public Component {
public:
    explicit Label(QString text = {});

    const QString& text() const { return _text; }
    QString displayText() const override { return _text; }
    void setText(const QString& text);
    // 0, the default, is no limit.
    void setMaxDisplayedLines(int lines);
    // The lines as they are drawn at the present size.
    QStringList displayedLines() const;

    bool canShrink() const override { return true; }

protected:
    QSizeF measure() override;
    void draw(QPainter& painter) const override;
    bool isSolid() const override { return true; }

private:
    struct Layout;

    // The lines for the present text, font and size, laid out again only when one of them has changed.
    const Layout& layout(const QFont& font, QSizeF room) const;
    QStringList wrap(const QFont& font, double width, int mostLines) const;

    QString _text;
    int _maxLines = 0;
    mutable std::shared_ptr<const Layout> _layout;
};

// The "textAlign" style of a component.
Qt::Alignment textAlignment(const Component& component);

}  // namespace tidewheel::toolkit
