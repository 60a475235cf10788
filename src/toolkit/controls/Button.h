#pragma once

// Buttons, toggle buttons and check boxes. Listen for MouseEvent::CLICK, or BUTTON_DOWN for the moment of the press.
// Space and Enter press the one that has the keyboard focus.

#include "stage/display/InputEvents.h"
#include "toolkit/Skin.h"

namespace tidewheel::toolkit {

class Button : public SkinnableComponent {
public:
    static constexpr auto BUTTON_DOWN = "buttonDown";

    // Skin parts: a Label and an Image.
    static constexpr auto LABEL_DISPLAY = "labelDisplay";
    static constexpr auto ICON_DISPLAY = "iconDisplay";

    explicit Button(QString label = {});

    const QString& label() const { return _label; }
    void setLabel(const QString& label);
    // The path of a picture; a shorthand for the "icon" style.
    void setIcon(const QString& icon) { setStyle(Style::ICON, icon); }
    bool isDown() const { return _isDown; }

    QString displayText() const override { return _label; }
    bool isFocusable() const override { return true; }
    bool canShrink() const override { return !hasOwnSize(Qt::Horizontal); }
    void setEnabled(bool enabled) override;

protected:
    // Both run before the listeners of the event.
    virtual void onPress() {}
    virtual void onClick() {}

    void commitProperties() override;
    void skinAttached() override { showContent(); }
    void styleChanged(const QString& name) override;
    Ref<Skin> createStandardSkin() const override;
    // "up", "down" or "disabled".
    QString skinState() const override;
    void draw(QPainter& painter) const override { drawBox(painter); }
    bool isSolid() const override { return true; }

private:
    void showContent();
    void press();
    void release() { setDown(false); }
    void setDown(bool down);
    void onKeyDown(const KeyboardEvent& event);

    QString _label;
    bool _isDown = false;
};

// A click flips `selected` and sends Event::CHANGE; setting it from code sends nothing.
class ToggleButton : public Button {
public:
    using Button::Button;

    bool selected() const { return _selected; }
    void setSelected(bool selected);

protected:
    void onClick() override;
    // As a button's, followed by "AndSelected" while it is.
    QString skinState() const override;

private:
    bool _selected = false;
};

class CheckBox : public ToggleButton {
public:
    explicit CheckBox(QString label = {});

protected:
    Ref<Skin> createStandardSkin() const override;
};

}  // namespace tidewheel::toolkit
