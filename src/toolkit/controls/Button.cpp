/*
 * Turns mouse and key events into a pressed flag, from which the skin state follows. Presses and
 * releases meet in setDown(), and label and icon reach the skin parts through showContent().
 * Toggle buttons add a selection, which the click hook flips.
 */
#include "toolkit/controls/Button.h"

#include "toolkit/controls/DragScroll.h"
#include "toolkit/skins/ButtonSkins.h"

namespace tidewheel::toolkit {

Button::Button(QString label) : _label(std::move(label)) {
    addStyleKind("Button");
    actAsOnePiece();
    addEventListener(MouseEvent::MOUSE_DOWN, this, &Button::press);
    addEventListener(MouseEvent::CLICK, this, &Button::onClick);
    addEventListener(KeyboardEvent::KEY_DOWN, this, &Button::onKeyDown);
    // Each way in which a press can end, or the button would go on looking pressed.
    for (const char* type : {MouseEvent::MOUSE_UP, MouseEvent::MOUSE_OUT, MouseEvent::RELEASE_OUTSIDE,
                             DragScroll::PRESS_TAKEN, Event::REMOVED_FROM_STAGE})
        addEventListener(type, this, &Button::release);
    for (const char* type : {FocusEvent::FOCUS_IN, FocusEvent::FOCUS_OUT})
        addEventListener(type, this, &Button::redrawSkin);
}

void Button::setLabel(const QString& label) {
    _label = label;
    showContent();
}

void Button::setEnabled(bool enabled) {
    SkinnableComponent::setEnabled(enabled);
    // Otherwise a button disabled while held would come back as "down" when enabled again.
    if (!enabled)
        release();
}

void Button::showContent() {
    // A skin may do without either part, which is then passed over.
    if (const auto label = skinPart<Label>(LABEL_DISPLAY))
        label->setText(_label);
    if (const auto icon = skinPart<Image>(ICON_DISPLAY))
        icon->setSource(style(Style::ICON).toText());
}

void Button::commitProperties() {
    SkinnableComponent::commitProperties();
    showContent();
}

void Button::styleChanged(const QString& name) {
    SkinnableComponent::styleChanged(name);
    if (name == Style::ICON)
        invalidateProperties();
}

Ref<Skin> Button::createStandardSkin() const {
    return make<StandardButtonSkin>();
}

QString Button::skinState() const {
    return !enabled() ? "disabled" : _isDown ? "down" : "up";
}

void Button::press() {
    // The flag is set before the hook and the event, so both already find isDown() true.
    setDown(true);
    onPress();
    dispatchEvent(Event(BUTTON_DOWN));
}

void Button::setDown(bool down) {
    if (std::exchange(_isDown, down) != down)
        invalidateSkinState();
}

void Button::onKeyDown(const KeyboardEvent& event) {
    const bool presses = event.key() == Qt::Key_Space || event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    if (!presses || !isEnabledWithAncestors())
        return;
    // A key makes the whole press at once: BUTTON_DOWN, then CLICK with the flag already cleared.
    // The click reaches the listener from the constructor, so a key flips a ToggleButton too.
    press();
    release();
    dispatchEvent(MouseEvent(MouseEvent::CLICK, localToGlobal(area().center())));
}

void ToggleButton::setSelected(bool selected) {
    _selected = selected;
    invalidateSkinState();
}

void ToggleButton::onClick() {
    setSelected(!_selected);
    dispatchEvent(Event(Event::CHANGE));
}

QString ToggleButton::skinState() const {
    // For example "up" becomes "upAndSelected", and "disabled" becomes "disabledAndSelected".
    return Button::skinState() + (_selected ? "AndSelected" : "");
}

CheckBox::CheckBox(QString label) : ToggleButton(std::move(label)) {
    addStyleKind("CheckBox");
}

Ref<Skin> CheckBox::createStandardSkin() const {
    return make<StandardCheckBoxSkin>();
}

}  // namespace tidewheel::toolkit
