/*
 * Keeps a stack of entries for each navigator and puts the last one on display. Push, replace, pop
 * and reset edit `_stack` first and leave the rest to showTop(), which takes the old view off,
 * makes the new one if its entry holds none, then adds and activates it. Hooks and listeners run
 * inside these calls and may navigate again, so `_shown` is compared anew after such steps. The
 * tabbed navigator hands activity from one navigator to the next, and a split one leaves all its
 * panes active.
 */
#include "toolkit/Navigators.h"

#include "toolkit/Effects.h"
#include "toolkit/controls/ButtonBar.h"
#include "toolkit/controls/Label.h"

namespace tidewheel::toolkit {
namespace {

constexpr double SLIDE_DISTANCE = 32;

class ViewBar : public Group {
public:
    ViewBar() : Group(rowLayout()) { addStyleKind("ViewBar"); }
};

}  // namespace

View::View() {
    addStyleKind("View");
    setPercentWidth(100);
    setPercentHeight(100);
}

// Only records the wish. addTitleBar() reads it once the view has been added, so a call while the
// view builds its children is still in time.
void View::showTitleBar(Component* navigationContent) {
    _hasTitleBar = true;
    _navigationContent = navigationContent;
}

void View::setActive(bool active) {
    // The flag changes before the hook and the listeners run, so a nested call with the same value
    // ends here.
    if (std::exchange(_isActive, active) == active)
        return;
    // A listener may drop the last other reference to the view.
    const Ref<View> self = this;
    if (active)
        onActivate();
    else
        onDeactivate();
    dispatchEvent(Event(active ? VIEW_ACTIVATE : VIEW_DEACTIVATE));
}

ViewNavigator::ViewNavigator(ViewFactory firstView, QString label, QString icon, QString tabName)
    : Group(columnLayout()), _firstView(std::move(firstView)), _label(std::move(label)), _icon(std::move(icon)),
      _tabName(std::move(tabName)) {
    addStyleKind("ViewNavigator");
    clipToArea();
    if (_firstView)
        _stack.append({_firstView});
}

void ViewNavigator::createChildren() {
    Group::createChildren();
    showTop(Transition::None, 0);
}

void ViewNavigator::pushView(ViewFactory view, Ref<Object> data, Transition transition) {
    // The new entry has no `view`, so the factory runs again on the way back. The data comes from
    // the view, since setData() may have changed it after the push.
    if (_shown && _shown->_policy == View::Policy::Discard)
        _stack.last() = {_stack.last().factory, _shown->data()};
    _stack.append({std::move(view), std::move(data)});
    showTop(transition, 1);
}

void ViewNavigator::replaceView(ViewFactory view, Ref<Object> data, Transition transition) {
    if (!_stack.isEmpty())
        _stack.removeLast();
    _stack.append({std::move(view), std::move(data)});
    showTop(transition, 1);
}

void ViewNavigator::popTo(int length, Transition transition) {
    // With one entry, popView() asks for length 0 and popToFirstView() for 1, and both end here.
    if (length < 1 || length >= _stack.size())
        return;
    _stack.resize(length);
    showTop(transition, -1);
}

void ViewNavigator::reset() {
    // The view on display outlives this through `_shown`, until showTop() takes it off.
    _stack.clear();
    if (_firstView)
        _stack.append({_firstView});
    showTop(Transition::None, 0);
}

void ViewNavigator::showTop(Transition transition, int from) {
    // Before the navigator is built only the stack changes; createChildren() then shows whatever
    // is last.
    if (!isInitialized())
        return;
    const Ref<ViewNavigator> self = this;
    removeShownView();
    // A listener of the view that left may have navigated on already.
    if (_shown || _stack.isEmpty())
        return;

    if (!_stack.last().view) {
        _stack.last().view = _stack.last().factory();
        _stack.last().view->setData(_stack.last().data);
    }
    const Ref<View> view = _shown = _stack.last().view;
    view->_navigator = this;
    addElement(view);
    // Adding the view can run code that navigates. The nested call has then shown another view,
    // with its bar, and nothing is left to do here.
    if (_shown != view)
        return;
    addTitleBar(*view);
    if (transition == Transition::Slide) {
        // A push starts at 1 * 32 = 32, to the right, and a pop at -32, to the left.
        _transition = make<Enter>(view, QPointF(from * SLIDE_DISTANCE, 0));
        _transition->play();
    }
    view->setActive(_isActive);
}

void ViewNavigator::removeShownView() {
    if (const Ref<Effect> transition = std::exchange(_transition, nullptr))
        transition->end();
    // Cleared before the view hears of it, so that a listener that navigates from here does not
    // remove the same view twice.
    const Ref<View> view = std::exchange(_shown, nullptr);
    if (!view)
        return;
    view->setActive(false);
    removeElement(view);
    // Clears what is left, such as the title bar, unless a listener has already shown another
    // view, which this would take away.
    if (!_shown)
        removeAllElements();
    dispatchEvent(ViewEvent(view));
}

void ViewNavigator::addTitleBar(const View& view) {
    if (!view._hasTitleBar)
        return;
    const Ref<ViewBar> bar = make<ViewBar>();
    if (view._navigationContent)
        bar->addElement(view._navigationContent);
    // The title is copied now; a later setTitle() does not reach the label.
    bar->addElement(make<Label>(view.title()));
    addElementAt(bar, 0);
}

void ViewNavigator::setActive(bool active) {
    // Kept even with no view on display, for showTop() to pass on to the next one.
    _isActive = active;
    if (_shown)
        _shown->setActive(active);
}

TabbedViewNavigator::TabbedViewNavigator()
    : Group(columnLayout()), _tabBar(make<ButtonBar>()), _content(make<Group>()) {
    addStyleKind("TabbedViewNavigator");
    _tabBar->setName("tabBar");
    _tabBar->setStyleName("tabBar");
    _tabBar->addEventListener(Event::CHANGE, this, [this] { setSelectedIndex(_tabBar->selectedIndex()); });
    _content->setPercentHeight(100);
}

void TabbedViewNavigator::createChildren() {
    Group::createChildren();
    tabBarAdded(*_tabBar);
    addElement(_tabBar);
    addElement(_content);
}

void TabbedViewNavigator::setNavigators(const QList<Ref<ViewNavigator>>& navigators) {
    if (const Ref<ViewNavigator> selected = selectedNavigator())
        selected->setActive(false);
    _content->removeAllElements();
    _navigators = navigators;
    // Lets setSelectedIndex(0) go through even if tab 0 was selected before. With an empty list it
    // stays -1 and no CHANGE is sent.
    _selectedIndex = -1;

    Items tabs;
    for (const Ref<ViewNavigator>& navigator : navigators)
        tabs << make<LabelItem>(navigator->label(), navigator->icon(), navigator->_tabName);
    _tabBar->setItems(tabs);
    setSelectedIndex(0);
}

void TabbedViewNavigator::setSelectedIndex(int index) {
    // An index out of range gives null and is ignored.
    const Ref<ViewNavigator> chosen = _navigators.value(index);
    if (!chosen || index == _selectedIndex)
        return;
    if (const Ref<ViewNavigator> left = selectedNavigator()) {
        clearFocus();
        left->setActive(false);
        left->setVisible(false);
    }
    // Set before the bar is told: if the bar reports the change, the listener's call finds the
    // index already selected and returns.
    _selectedIndex = index;
    _tabBar->setSelectedIndex(index);
    chosen->setEdges(0);
    chosen->setVisible(true);
    // Joins the group when first chosen, and from then on is only hidden and shown.
    if (!_content->containsElement(chosen))
        _content->addElement(chosen);
    chosen->setActive(true);
    dispatchEvent(Event(Event::CHANGE));
}

Ref<View> TabbedViewNavigator::activeView() const {
    const Ref<ViewNavigator> selected = selectedNavigator();
    return selected ? selected->activeView() : nullptr;
}

SplitViewNavigator::SplitViewNavigator(const QList<Ref<ViewNavigator>>& panes) : Group(rowLayout(Align::Stretch)) {
    addStyleKind("SplitViewNavigator");
    for (const Ref<ViewNavigator>& pane : panes) {
        if (!pane->hasOwnSize(Qt::Horizontal))
            pane->setPercentWidth(100);
        addElement(pane);
    }
}

}  // namespace tidewheel::toolkit
