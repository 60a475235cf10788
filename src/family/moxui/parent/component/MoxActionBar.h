#pragma once

// The title bar of the phone screens: a title in the middle, and a control at either end.

#include "toolkit/controls/Label.h"

namespace tidewheel::moxui {

class MoxActionBar : public toolkit::Component {
public:
    static constexpr double borderSize = 2;

    explicit MoxActionBar(const QString& title = {}, Component* navigationBtn = nullptr,
                          Component* actionBtn = nullptr);

    // It shows with only its first letter in upper case.
    void setTitle(const QString& title);
    // 0 or less keeps the size of the style.
    void setTitleFontSize(int size);
    void setNavigationBtn(Component* control) { replace(_navigationBtn, control); }
    void setActionBtn(Component* control) { replace(_actionBtn, control); }

protected:
    void layOut(QSizeF size) override;
    void draw(QPainter& painter) const override;
    bool isSolid() const override { return true; }

private:
    void replace(Ref<Component>& slot, Component* control);

    Ref<toolkit::Label> _title = make<toolkit::Label>();
    Ref<Component> _navigationBtn;
    Ref<Component> _actionBtn;
};

}  // namespace tidewheel::moxui
