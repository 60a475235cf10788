#pragma once

// The standard skins of buttons and check boxes, and the base that lays out a label and an icon.

#include "toolkit/Skin.h"
#include "toolkit/controls/Image.h"
#include "toolkit/controls/Label.h"
#include "toolkit/skins/FocusRing.h"

namespace tidewheel::toolkit {

struct ButtonMetrics {
    double gap = 8;
    double cornerEllipse = 20;
    // The padding styles override this.
    QMarginsF padding{16, 8, 16, 8};
    double borderSize = 1;
    // The button is at least this large, unless it is given a size.
    QSizeF defaultSize{48, 44};
};

// A label and an icon, without a face. The label wraps where the button is too narrow.
class ButtonSkinBase : public Skin {
public:
    const ButtonMetrics& metrics() const { return _metrics; }

protected:
    void createChildren() override;
    QSizeF measure() override;
    void layOut(QSizeF size) override;
    void styleChanged(const QString& name) override;

    bool isDownState() const { return currentState().startsWith("down"); }
    bool isSelectedState() const { return currentState().endsWith("AndSelected"); }
    // Where label and icon go.
    virtual QRectF contentArea() const;
    // Gives the label a faint copy of itself, one unit lower. It is off until asked for.
    void showLabelShadow();

    ButtonMetrics _metrics;
    Align _contentAlign = Align::Center;
    Ref<Label> _label;
    Ref<Image> _icon;
    Ref<FocusRing> _focusRing;

private:
    LineLayout contentLayout() const;
    Arrangement content() const;
};

// A face for each state, under the label and icon: the art that is named for it, or else a fill in the tint colour.
class StandardButtonSkin : public ButtonSkinBase {
protected:
    void createChildren() override;
    void layOut(QSizeF size) override;
    void draw(QPainter& painter) const override;

    // Whether the standard fill is drawn. By default, only without art.
    virtual bool hasFill() const { return _upArt.isEmpty(); }

    // Paths of pictures, to be set before the children are built. An empty one falls back on the first.
    QString _upArt;
    QString _downArt;
    QString _selectedArt;
    Ref<Image> _face;
};

// A box with a tick, before the label.
class StandardCheckBoxSkin : public ButtonSkinBase {
public:
    StandardCheckBoxSkin();

protected:
    QSizeF measure() override;
    QRectF contentArea() const override;
    void draw(QPainter& painter) const override;

    double _boxSize = 26;
};

// The buttons of a bar: flat, and darker and underlined where selected.
class BarButtonSkin : public ButtonSkinBase {
protected:
    void draw(QPainter& painter) const override;
};

}  // namespace tidewheel::toolkit
