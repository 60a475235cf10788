#pragma once

// The outline by which a skin shows that its host has the keyboard focus.

#include "toolkit/Skin.h"

namespace tidewheel::toolkit {

class FocusRing : public Component {
public:
    explicit FocusRing(double cornerRadius) : _cornerRadius(cornerRadius) {}

    // Covers the skin, and shows only while the skin's host has the focus.
    void follow(const Skin& skin);

protected:
    void draw(QPainter& painter) const override;

private:
    double _cornerRadius;
};

}  // namespace tidewheel::toolkit
