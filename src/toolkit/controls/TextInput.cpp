/*
 * Edits one line of text through a hidden QLineEdit and paints it with a display of its own. Keys
 * and committed input go through feed(), which lets the editor handle them and sends Event::CHANGE
 * if the text has become another; the mouse sets the cursor and the selection directly. Text still
 * being composed stays outside the editor, in _composition, and is shown at the cursor. The
 * display reads the field anew for each layout and painting, so a change of text, cursor or
 * selection has to be followed by refresh().
 */
#include "toolkit/controls/TextInput.h"

#include "core/core/Timer.h"
#include "toolkit/controls/DragScroll.h"
#include "toolkit/style/Colors.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTextLayout>
#include <QValidator>

namespace tidewheel::toolkit {
namespace {

constexpr double BLINK_INTERVAL = 530;
constexpr double CARET_WIDTH = 2;
constexpr QMarginsF TEXT_PADDING(12, 0, 12, 0);

// Drops the end of what was just typed or pasted, so that the text that was there stays whole.
class LengthLimit : public QValidator {
public:
    LengthLimit(int count, QObject* parent) : QValidator(parent), _count(count) {}

    // The caret stands behind what was just inserted, so the characters before it are the ones to
    // go. With a limit of 5, pasting "XY" after the "b" of "abcd" gives "abXYcd" with the caret at
    // 4; the "Y" is removed, which leaves "abXcd" and the caret at 3. With the caret at 0, the end
    // of the text goes instead.
    State validate(QString& text, int& caret) const override {
        for (qsizetype excess = text.toUcs4().size() - _count; excess > 0; --excess) {
            const int end = caret > 0 ? caret : int(text.size());
            // A character may take two UTF-16 units, and removing one of them would leave half a
            // character.
            const int length = end >= 2 && text[end - 1].isLowSurrogate() ? 2 : 1;
            text.remove(end - length, length);
            caret = std::max(0, caret - length);
        }
        // The text has been cut to fit by now. Another state could make the editor refuse the
        // whole edit.
        return Acceptable;
    }

private:
    int _count;
};

}  // namespace

// Draws the text, the selection and the caret, and keeps the caret in view.
class TextInput::TextDisplay : public Component {
public:
    explicit TextDisplay(const TextInput* field) : _field(field) { clipToArea(); }
    ~TextDisplay() override { _blink->stop(); }

    void onConstructed() override {
        Component::onConstructed();
        _blink->addEventListener(TimerEvent::TIMER, this, &TextDisplay::redraw);
    }

    // The caret shows at once after every change, and blinks from there.
    void refresh(bool hasFocus) {
        _hasFocus = hasFocus;
        _blink->reset();
        if (hasFocus)
            _blink->start();
        // The caret may have left the visible part, and layOut() is where the scroll is corrected.
        invalidateLayout();
        redraw();
    }

    // Adding the scroll turns a place in the display into a place on the whole line.
    int positionAt(double x) const { return setLine()->lineAt(0).xToCursor(x + _scroll); }

protected:
    void layOut(QSizeF size) override {
        const auto layout = setLine();
        const QTextLine line = layout->lineAt(0);
        // Leaves space for the caret behind the last letter.
        const double room = std::max(0.0, size.width() - CARET_WIDTH);
        const double caretX = line.cursorToX(caret());
        // Pulls the line back when the text has become shorter, so that no gap stays at its end.
        const double scroll = std::min(_scroll, std::max(0.0, line.naturalTextWidth() - room));
        // Scrolls just as far as the caret needs. With a room of 100 and the caret at 250, a
        // scroll of 0 becomes 150; if the caret then goes to 120, the scroll becomes 120. Without
        // the focus the line shows its start.
        _scroll = _hasFocus ? std::clamp(scroll, caretX - room, caretX) : 0;
    }

    void draw(QPainter& painter) const override {
        const Ref<const TextInput> field = _field.lock();
        if (!field)
            return;
        const auto layout = setLine();
        const QTextLine line = layout->lineAt(0);
        // This text includes the composition, so the prompt disappears as soon as composing
        // begins.
        if (layout->text().isEmpty()) {
            painter.setFont(font());
            painter.setPen(paintColor(field->style(Style::PROMPT_COLOR).toColor()));
            painter.drawText(area().adjusted(CARET_WIDTH, 0, 0, 0), Qt::AlignVCenter | Qt::TextSingleLine,
                             field->_prompt);
        }

        // From here on the painter works in the coordinates of the line; the prompt above is
        // placed in those of the display.
        painter.translate(-_scroll, std::round((height() - line.height()) / 2));
        const auto span = [&](int from, int to) {
            return QRectF(line.cursorToX(from), 0, line.cursorToX(to) - line.cursorToX(from), line.height());
        };
        const QLineEdit& editor = *field->_editor;
        const QColor accent = paintColor(style(Style::ACCENT_COLOR).toColor());
        if (_hasFocus && editor.hasSelectedText())
            painter.fillRect(span(editor.selectionStart(), editor.selectionEnd()), paintColor(accent.rgb(), 0.28));
        // The composition reaches from the editor's cursor to the caret and is underlined with a
        // strip 2 high.
        if (!field->_composition.isEmpty())
            painter.fillRect(span(editor.cursorPosition(), caret()).adjusted(0, line.height() - 2, 0, 0), accent);
        // The text is painted after the selection, which would otherwise tint the letters.
        painter.setPen(paintColor(style(Style::COLOR).toColor()));
        layout->draw(&painter, {});
        // An even count shows the caret and an odd one hides it.
        if (_hasFocus && _blink->currentCount() % 2 == 0)
            painter.fillRect(span(caret(), caret()).adjusted(0, 0, CARET_WIDTH, 0), accent);
    }

private:
    // While text is being composed, the caret stands behind it and not at the editor's cursor.
    int caret() const {
        const Ref<const TextInput> field = _field.lock();
        return field ? field->_editor->cursorPosition() + int(field->_composition.size()) : 0;
    }

    // No width is set on the line, so endLayout() gives it the whole text unwrapped, however far
    // it reaches beyond the display.
    std::unique_ptr<QTextLayout> setLine() const {
        const Ref<const TextInput> field = _field.lock();
        auto layout = std::make_unique<QTextLayout>(field ? field->displayText() : QString(), font());
        layout->beginLayout();
        layout->createLine();
        layout->endLayout();
        return layout;
    }

    // The field holds this display; a strong reference back would keep both alive for good.
    Weak<const TextInput> _field;
    Ref<Timer> _blink = make<Timer>(BLINK_INTERVAL);
    double _scroll = 0;
    bool _hasFocus = false;
};

TextInput::TextInput() : _editor(std::make_unique<QLineEdit>()), _display(make<TextDisplay>(this)) {
    addStyleKind("TextInput");
    actAsOnePiece();
    addEventListener(MouseEvent::MOUSE_DOWN, this, &TextInput::onPress);
    addEventListener(MouseEvent::MOUSE_MOVE, this, &TextInput::onDrag);
    // However a press ends, the anchor goes, so that later movements select nothing.
    for (const char* type : {MouseEvent::MOUSE_UP, MouseEvent::RELEASE_OUTSIDE, DragScroll::PRESS_TAKEN})
        addEventListener(type, this, [this] { _dragAnchor.reset(); });
    addEventListener(KeyboardEvent::KEY_DOWN, this, &TextInput::onKeyDown);
    addEventListener(InputMethodEvent::INPUT_METHOD, this, &TextInput::onInputMethod);
    addEventListener(FocusEvent::FOCUS_IN, this, &TextInput::onFocusIn);
    addEventListener(FocusEvent::FOCUS_OUT, this, &TextInput::onFocusOut);
    addEventListener(Event::REMOVED_FROM_STAGE, this, [this] { _display->refresh(false); });
}

// Defined here because the header only declares QLineEdit, and a unique_ptr needs the complete
// type to delete it.
TextInput::~TextInput() = default;

QString TextInput::text() const {
    return _editor->text();
}

void TextInput::setText(const QString& text) {
    // An unfinished composition belonged to the old text. This method does not go through feed(),
    // which is why no Event::CHANGE is sent.
    _composition.clear();
    _editor->setText(text);
    _display->refresh(hasFocus());
}

QString TextInput::displayText() const {
    // text() returns a copy, so the editor's own text stays without the composition.
    const QString shown = text().insert(_editor->cursorPosition(), _composition);
    // There is a dot for each UTF-16 unit, so positions among the dots are also positions in the
    // text.
    return _editor->echoMode() == QLineEdit::Password ? QString(shown.size(), QChar(0x2022)) : shown;
}

void TextInput::setPrompt(const QString& prompt) {
    _prompt = prompt;
    _display->refresh(hasFocus());
}

void TextInput::setDisplayAsPassword(bool masked) {
    // In this mode the editor also refuses to copy its text.
    _editor->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    _display->refresh(hasFocus());
}

void TextInput::setMaxChars(int count) {
    // setValidator() takes no ownership; the editor deletes the limit as its parent.
    _editor->setValidator(count > 0 ? new LengthLimit(count, _editor.get()) : nullptr);
}

QString TextInput::selectedText() const {
    return _editor->selectedText();
}

void TextInput::selectAll() {
    _editor->selectAll();
    _display->refresh(hasFocus());
}

void TextInput::setEnabled(bool enabled) {
    SkinnableComponent::setEnabled(enabled);
    if (!enabled && hasFocus())
        clearFocus();
}

Ref<Skin> TextInput::createStandardSkin() const {
    return make<TextFieldSkin>();
}

void TextInput::createChildren() {
    SkinnableComponent::createChildren();
    addChild(_display);
}

void TextInput::layOut(QSizeF size) {
    SkinnableComponent::layOut(size);
    _display->place(area().marginsRemoved(padding(TEXT_PADDING)));
    // The display is a child of the field and not of the skin, so it has to take over the skin's
    // alpha.
    _display->setAlpha(skin()->alpha());
}

int TextInput::positionAt(const MouseEvent& event) const {
    return _display->positionAt(_display->globalToLocal(event.stagePosition()).x());
}

void TextInput::onPress(const MouseEvent& event) {
    // Read before the focus changes, because a focused display may scroll and move the text under
    // the pointer.
    _dragAnchor = positionAt(event);
    setFocus();
    _editor->setCursorPosition(*_dragAnchor);
    _display->refresh(true);
}

void TextInput::onDrag(const MouseEvent& event) {
    if (!_dragAnchor)
        return;
    // The length is negative when the pointer is left of the anchor: from 5 back to 2 it is -3,
    // and the cursor ends up at 2.
    _editor->setSelection(*_dragAnchor, positionAt(event) - *_dragAnchor);
    _display->refresh(hasFocus());
}

void TextInput::onKeyDown(const KeyboardEvent& event) {
    // The Tab keys do not reach the editor, which leaves them free to move the focus.
    if (!isEnabledWithAncestors() || event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab)
        return;
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        dispatchEvent(Event(ENTER));
        return;
    }
    QKeyEvent key(QEvent::KeyPress, event.key(), event.modifiers(), event.text());
    feed(key);
}

void TextInput::onInputMethod(const InputMethodEvent& event) {
    if (!isEnabledWithAncestors())
        return;
    // Set before feed(), whose refresh shows it. The editor is told only of the committed text.
    _composition = event.preedit();
    QInputMethodEvent commit;
    commit.setCommitString(event.commit());
    feed(commit);
}

// sendEvent() returns when the editor is done, so the texts can be compared. A key that moves the
// cursor, or a letter that the limit drops, sends no Event::CHANGE.
void TextInput::feed(QEvent& event) {
    const QString before = text();
    QCoreApplication::sendEvent(_editor.get(), &event);
    _display->refresh(hasFocus());
    if (text() != before)
        dispatchEvent(Event(Event::CHANGE));
}

void TextInput::onFocusIn() {
    _display->refresh(true);
    redrawSkin();
}

void TextInput::onFocusOut() {
    // What was composed but not committed is dropped.
    _composition.clear();
    _editor->deselect();
    _display->refresh(false);
    redrawSkin();
    // Sent last, so that listeners find the field in its final state.
    dispatchEvent(Event(EDITING_FINISHED));
}

void TextFieldSkin::createChildren() {
    // The same radius as in draw(), 16 / 2 + 1 = 9 by default, so that ring and box have matching
    // corners.
    _focusRing = addPart<FocusRing>("focusRing", _cornerEllipse / 2 + _borderSize);
}

QSizeF TextFieldSkin::measure() {
    return _defaultSize;
}

void TextFieldSkin::layOut(QSizeF) {
    _focusRing->follow(*this);
}

void TextFieldSkin::draw(QPainter& painter) const {
    // The pen is centred on the outline. With a border of 1 it covers 0.5 to 1.5 from the edge and
    // stays within the area.
    const double inset = _borderSize;
    const double radius = _cornerEllipse / 2 + _borderSize;
    painter.setPen(QPen(paintColor(style(Style::BORDER_COLOR).toColor(0x8CA3BA)), _borderSize));
    painter.setBrush(paintColor(style(Style::CONTENT_BACKGROUND_COLOR).toColor()));
    painter.drawRoundedRect(area().adjusted(inset, inset, -inset, -inset), radius, radius);
}

}  // namespace tidewheel::toolkit
