#pragma once

// A one-line text field. It sends Event::CHANGE for every edit that the user makes; a text set from code sends nothing.

#include "stage/display/InputEvents.h"
#include "toolkit/skins/FocusRing.h"

class QEvent;
class QLineEdit;

namespace tidewheel::toolkit {

class TextInput : public SkinnableComponent {
public:
    // The Enter key was pressed.
    static constexpr auto ENTER = "enter";
    // The field lost the focus, which is when a keyboard on the screen closes.
    static constexpr auto EDITING_FINISHED = "editingFinished";

    TextInput();
    ~TextInput() override;

    QString text() const;
    void setText(const QString& text);
    // What is on the screen: dots for a password.
    QString displayText() const override;
    // Shown while the field is empty.
    const QString& prompt() const { return _prompt; }
    void setPrompt(const QString& prompt);
    void setDisplayAsPassword(bool masked);
    // Counts characters, not their UTF-16 halves. 0, the default, is no limit.
    void setMaxChars(int count);
    QString selectedText() const;
    void selectAll();

    bool isFocusable() const override { return true; }
    void setEnabled(bool enabled) override;

protected:
    Ref<Skin> createStandardSkin() const override;
    void createChildren() override;
    void layOut(QSizeF size) override;
    bool isSolid() const override { return true; }

private:
    class TextDisplay;

    void onPress(const MouseEvent& event);
    void onDrag(const MouseEvent& event);
    void onKeyDown(const KeyboardEvent& event);
    void onInputMethod(const InputMethodEvent& event);
    void onFocusIn();
    void onFocusOut();
    void feed(QEvent& event);
    int positionAt(const MouseEvent& event) const;

    // Never shown: it only knows how to edit.
    std::unique_ptr<QLineEdit> _editor;
    Ref<TextDisplay> _display;
    QString _prompt;
    QString _composition;
    std::optional<int> _dragAnchor;
};

// A rounded box in the content background colour, outlined in the accent colour while the field has the focus.
class TextFieldSkin : public Skin {
public:
    QSizeF defaultSize() const { return _defaultSize; }

protected:
    void createChildren() override;
    QSizeF measure() override;
    void layOut(QSizeF size) override;
    void draw(QPainter& painter) const override;

    QSizeF _defaultSize{300, 40};
    double _cornerEllipse = 16;
    double _borderSize = 1;

private:
    Ref<FocusRing> _focusRing;
};

}  // namespace tidewheel::toolkit
