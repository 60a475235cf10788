#pragma once

// Views, and the navigators that show them one at a time: as a stack, behind tabs, or side by side.
// Everything happens inside the call that asks for it. None of them knows the back key.

#include "toolkit/Skin.h"

namespace tidewheel::toolkit {

class ButtonBar;
class Effect;
class ViewNavigator;

class View : public SkinnableContainer {
public:
    // Sent on becoming, and on ceasing to be, the view on display; also when its tab is chosen or left.
    static constexpr auto VIEW_ACTIVATE = "viewActivate";
    static constexpr auto VIEW_DEACTIVATE = "viewDeactivate";

    // What becomes of it under a view that is pushed: a discarded one is made anew, with its data, on the way back.
    enum class Policy { Discard, Keep };

    View();

    Ref<ViewNavigator> navigator() const { return _navigator.lock(); }
    bool isActive() const { return _isActive; }
    // What it was pushed with. It is set before the children are built.
    Ref<Object> data() const { return _data; }
    void setData(Ref<Object> data) { _data = std::move(data); }
    void setDestructionPolicy(Policy policy) { _policy = policy; }

    const QString& title() const { return _title; }
    void setTitle(const QString& title) { _title = title; }
    // Asks the navigator for a bar above the view, with the title and this control, if any, before it.
    void showTitleBar(Component* navigationContent = nullptr);

protected:
    // Called before the listeners. The children exist by then.
    virtual void onActivate() {}
    virtual void onDeactivate() {}

private:
    friend class ViewNavigator;

    void setActive(bool active);

    Weak<ViewNavigator> _navigator;
    Ref<Object> _data;
    Ref<Component> _navigationContent;
    QString _title;
    Policy _policy = Policy::Discard;
    bool _hasTitleBar = false;
    bool _isActive = false;
};

using ViewFactory = std::function<Ref<View>()>;

template <class ViewClass>
ViewFactory viewOf() {
    return [] { return make<ViewClass>(); };
}

class ViewEvent : public EventKind<ViewEvent> {
public:
    // Sent by a navigator once a view has left it: popped, replaced, or covered by a push.
    static constexpr auto VIEW_REMOVED = "viewRemoved";

    explicit ViewEvent(Ref<View> view) : EventKind(VIEW_REMOVED), _view(std::move(view)) {}

    Ref<View> view() const { return _view; }

private:
    Ref<View> _view;
};

enum class Transition { Slide, None };

class ViewNavigator : public Group {
public:
    // The first view is made when the navigator is built. The rest describes its tab.
    explicit ViewNavigator(ViewFactory firstView = {}, QString label = {}, QString icon = {}, QString tabName = {});

    const QString& label() const { return _label; }
    const QString& icon() const { return _icon; }
    // Null until the navigator is built.
    Ref<View> activeView() const { return _shown; }
    int length() const { return int(_stack.size()); }

    void pushView(ViewFactory view, Ref<Object> data = nullptr, Transition transition = Transition::Slide);
    void replaceView(ViewFactory view, Ref<Object> data = nullptr, Transition transition = Transition::Slide);
    // Neither removes the only view.
    void popView(Transition transition = Transition::Slide) { popTo(length() - 1, transition); }
    void popToFirstView(Transition transition = Transition::Slide) { popTo(1, transition); }
    // Drops every view and shows a new first view.
    void reset();

protected:
    void createChildren() override;

private:
    friend class TabbedViewNavigator;

    struct Entry {
        ViewFactory factory;
        Ref<Object> data;
        Ref<View> view;
    };

    void popTo(int length, Transition transition);
    // `from` is the side from which the view slides in: 1 for the right, -1 for the left.
    void showTop(Transition transition, int from);
    void removeShownView();
    void addTitleBar(const View& view);
    void setActive(bool active);

    ViewFactory _firstView;
    QString _label;
    QString _icon;
    QString _tabName;
    QList<Entry> _stack;
    Ref<View> _shown;
    Ref<Effect> _transition;
    bool _isActive = true;
};

// One navigator for each tab, under a bar. A tab is built when it is first chosen; one that is left stays, hidden.
// Sends Event::CHANGE when another tab has been selected, in whatever way.
class TabbedViewNavigator : public Group {
public:
    TabbedViewNavigator();

    const QList<Ref<ViewNavigator>>& navigators() const { return _navigators; }
    // Selects the first.
    void setNavigators(const QList<Ref<ViewNavigator>>& navigators);
    int selectedIndex() const { return _selectedIndex; }
    void setSelectedIndex(int index);
    Ref<ViewNavigator> selectedNavigator() const { return _navigators.value(_selectedIndex); }
    Ref<View> activeView() const;
    ButtonBar& tabBar() const { return *_tabBar; }

protected:
    void createChildren() override;
    virtual void tabBarAdded(ButtonBar&) {}

private:
    QList<Ref<ViewNavigator>> _navigators;
    Ref<ButtonBar> _tabBar;
    Ref<Group> _content;
    int _selectedIndex = -1;
};

// Navigators side by side, all active. Those without a width of their own share the rest.
class SplitViewNavigator : public Group {
public:
    explicit SplitViewNavigator(const QList<Ref<ViewNavigator>>& panes);

    Ref<ViewNavigator> navigatorAt(int index) const { return as<ViewNavigator>(elements().value(index)); }
};

}  // namespace tidewheel::toolkit
