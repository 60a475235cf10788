#pragma once

// Declares a tree of components in one expression; docs/screens.md shows how.
//
//     setContent(ui::column({
//         ui::label(title).style("heading"),
//         ui::create<TextInput>().as(_email).prompt("E-mail").on(TextInput::ENTER, this, &Login::submit),
//         ui::row({ui::spacer(), ui::button("OK").onClick(this, &Login::submit)}),
//     }).padding(24));

#include "toolkit/Group.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/Image.h"
#include "toolkit/controls/Label.h"
#include "toolkit/controls/Scroller.h"

namespace tidewheel::toolkit::ui {

// A component being declared. Each call sets one thing and returns it; it converts to the component itself.
template <class T>
class Element {
public:
    explicit Element(Ref<T> component) : _component(std::move(component)) {}

    operator T*() const { return _component; }
    template <class Base>
    requires std::derived_from<T, Base>
    operator Ref<Base>() const { return _component; }
    T* operator->() const { return _component; }

    // Anything that has no shorthand: `.with([](TextInput& field) { field.setMaxChars(12); })`
    Element with(const auto& adjust) const {
        adjust(*_component);
        return *this;
    }
    // Keeps it in a member.
    template <class Base>
    Element as(Ref<Base>& member) const {
        member = _component;
        return *this;
    }
    // The name by which journeys find it.
    Element name(const QString& name) const { return set(&T::setName, name); }

    Element style(const QString& styleNames) const { return set(&T::setStyleName, styleNames); }
    Element style(const QString& name, const StyleValue& value) const { return set(&T::setStyle, name, value); }
    Element gap(double gap) const { return style(Style::GAP, gap); }
    Element padding(double padding) const { return style(Style::PADDING, padding); }

    Element width(double width) const { return set(&T::setWidth, width); }
    Element height(double height) const { return set(&T::setHeight, height); }
    Element size(double width, double height) const { return set(&T::setSize, width, height); }
    Element maxWidth(double width) const { return style(Style::MAX_WIDTH, width); }
    // Along a row or column: a share of the room that the others leave.
    Element fillWidth(double percent = 100) const { return set(&T::setPercentWidth, percent); }
    Element fillHeight(double percent = 100) const { return set(&T::setPercentHeight, percent); }

    // In a stack; and, across its direction, in a row or column.
    Element left(double distance) const { return set(&T::setLeft, distance); }
    Element right(double distance) const { return set(&T::setRight, distance); }
    Element top(double distance) const { return set(&T::setTop, distance); }
    Element bottom(double distance) const { return set(&T::setBottom, distance); }
    Element at(double x, double y) const { return set(&T::setX, x).set(&T::setY, y); }
    Element edges(double distance = 0) const { return set(&T::setEdges, distance); }
    Element centerX(double offset = 0) const { return set(&T::setHorizontalCenter, offset); }
    Element centerY(double offset = 0) const { return set(&T::setVerticalCenter, offset); }
    Element center() const { return centerX().centerY(); }

    // Of a row or column: where its elements lie across it, and along it.
    Element align(Align across) const { return setOnLine(&LineLayout::across, across); }
    Element justify(Align along) const { return setOnLine(&LineLayout::along, along); }

    Element shown(bool shown) const { return set(&T::setShown, shown); }
    Element enabled(bool enabled) const { return set(&T::setEnabled, enabled); }
    Element includeIn(Component* stateful, const QString& state) const {
        stateful->includeIn(state, _component);
        return *this;
    }

    // For the controls that have them.
    Element icon(const QString& path) const { return set(&T::setIcon, path); }
    Element prompt(const QString& prompt) const { return set(&T::setPrompt, prompt); }
    Element password() const { return set(&T::setDisplayAsPassword, true); }
    Element maxChars(int count) const { return set(&T::setMaxChars, count); }
    Element maxLines(int count) const { return set(&T::setMaxDisplayedLines, count); }
    Element content(Component* content) const { return set(&T::setContent, content); }

    // `function` is a method of `owner`, or a lambda, as for addEventListener().
    template <class Owner, class Function>
    Element on(const QString& type, Owner* owner, Function function) const {
        _component->addEventListener(type, owner, std::move(function));
        return *this;
    }
    template <class Owner, class Function>
    Element onClick(Owner* owner, Function function) const {
        return on(MouseEvent::CLICK, owner, std::move(function));
    }

private:
    Element set(auto setter, const auto&... values) const {
        std::invoke(setter, *_component, values...);
        return *this;
    }
    Element setOnLine(Align LineLayout::*member, Align value) const {
        LineLayout line = std::get<LineLayout>(_component->layout());
        line.*member = value;
        return set(&T::setLayout, line);
    }

    Ref<T> _component;
};

// A null one is left out, which suits a part that only one device has.
using Children = QList<Ref<Component>>;

template <class T, class... Arguments>
Element<T> create(Arguments&&... arguments) {
    return Element<T>(make<T>(std::forward<Arguments>(arguments)...));
}

// Goes on declaring a component that exists.
template <class T>
Element<T> use(const Ref<T>& component) {
    return Element<T>(component);
}

Element<Group> group(Layout layout, const Children& children);

// Top to bottom, each as wide as the column unless it has a width.
inline Element<Group> column(const Children& children) {
    return group(columnLayout(), children);
}

// Left to right, centred in the row's height.
inline Element<Group> row(const Children& children) {
    return group(rowLayout(), children);
}

// One over the other, each where its constraints put it.
inline Element<Group> stack(const Children& children) {
    return group(FreeLayout(), children);
}

inline Element<Group> tiles(int columns, const Children& children) {
    return group(TileLayout{columns}, children);
}

// Takes up what is left of a row or column.
inline Element<Component> spacer() {
    return create<Component>().fillWidth().fillHeight();
}

inline Element<Label> label(const QString& text = {}) {
    return create<Label>(text);
}

inline Element<Image> image(const QString& source = {}, Image::Fill fill = Image::Fill::Fit) {
    return create<Image>(source, fill);
}

inline Element<Button> button(const QString& label = {}) {
    return create<Button>(label);
}

inline Element<Scroller> scroller(Component* content) {
    return create<Scroller>(content);
}

}  // namespace tidewheel::toolkit::ui
