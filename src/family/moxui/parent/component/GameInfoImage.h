#pragma once

// The about-the-game picture, as wide as the control, in a scroller.

#include "toolkit/controls/Image.h"
#include "toolkit/controls/Scroller.h"

namespace tidewheel::moxui {

class GameInfoImagePhone : public toolkit::Component {
public:
    GameInfoImagePhone();

    const QString& source() const { return _image->source(); }
    void setSource(const QString& source);
    toolkit::Scroller& scroller() const { return *_scroller; }

protected:
    void layOut(QSizeF size) override;

private:
    Ref<toolkit::Image> _image;
    Ref<toolkit::Scroller> _scroller;
};

// On a screen that is not 768 pixels high it trades height for vertical scale; it covers the same area all the same.
class GameInfoImageTablet : public GameInfoImagePhone {
public:
    static constexpr double APP_WIDTH = 768;

    GameInfoImageTablet();

private:
    void fitToScreen();
};

}  // namespace tidewheel::moxui
