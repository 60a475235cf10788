#pragma once

// A wheel of spokes that turns while it is on the stage and visible. Its colour is the "symbolColor" style.

#include "core/core/Timer.h"
#include "toolkit/Component.h"

namespace tidewheel::toolkit {

class BusyIndicator : public Component {
public:
    BusyIndicator();
    ~BusyIndicator() override;

    void setVisible(bool visible) override;
    void setSymbolColor(QRgb color) { setStyle(Style::SYMBOL_COLOR, color); }
    bool isTurning() const { return _timer != nullptr; }

protected:
    // Asked each time the wheel starts to turn.
    virtual Ref<Timer> createTimer(int interval) { return make<Timer>(interval); }

    QSizeF measure() override { return {32, 32}; }
    void draw(QPainter& painter) const override;

private:
    void startTurning();
    void stopTurning();

    Ref<Timer> _timer;
    int _step = 0;
};

}  // namespace tidewheel::toolkit
