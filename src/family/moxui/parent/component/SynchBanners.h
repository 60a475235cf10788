#pragma once

// The two banners that hang from the top edge of the application, over its screens and pop-ups.

#include "toolkit/Component.h"

namespace tidewheel::toolkit {
class Button;
class Label;
}  // namespace tidewheel::toolkit

namespace tidewheel::moxui {

// A translucent black tab with a white text.
class Banner : public toolkit::Component {
public:
    QString text() const;
    void setText(const QString& text);
    // Centred on the top edge.
    void show();

protected:
    Banner(QSizeF size, double opacity);

    void draw(QPainter& painter) const override;
    toolkit::Label& label() const { return *_label; }

private:
    Ref<toolkit::Label> _label;
    double _opacity;
};

// Says that a synchronisation is under way.
class ApplicationBusyIndicator : public Banner {
public:
    ApplicationBusyIndicator();

protected:
    void layOut(QSizeF size) override;

private:
    Ref<toolkit::Component> _spinner;
};

// Says that rewards won offline will reach the hub app later. Its button closes it.
class OfflineRewardNotification : public Banner {
public:
    OfflineRewardNotification();

protected:
    void layOut(QSizeF size) override;

private:
    Ref<toolkit::Button> _closeButton;
};

}  // namespace tidewheel::moxui
