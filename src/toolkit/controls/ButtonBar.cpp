/*
 * Shows items as buttons in a selection group that the bar owns and its skin lays out. The group
 * creates each button with the maker for its place and reports a selection, which the bar sends on
 * as its own event.
 */
#include "toolkit/controls/ButtonBar.h"

#include "toolkit/skins/ButtonSkins.h"

namespace tidewheel::toolkit {
namespace {

class BarGroup : public SelectionGroup {
public:
    explicit BarGroup(ButtonBar* bar) : _bar(bar) { setRendererOwner(bar); }

protected:
    // A button's look depends on its place, so none is reused for other items.
    void itemsChanged() override {
        SelectionGroup::itemsChanged();
        discardRenderers();
    }

    Ref<ItemRenderer> createRenderer(int index) override {
        const Ref<ButtonBar> bar = _bar.lock();
        const ButtonBar::Makers makers = bar ? bar->makers() : ButtonBar::Makers();
        // Of three items, index 0 takes the first maker, 1 the middle and 2 the last. A single
        // item counts as the first, not the last.
        const auto& own = index == 0 ? makers.first : index == items().size() - 1 ? makers.last : makers.middle;
        const auto& maker = own ? own : makers.middle;
        return maker ? maker() : make<BarButton>();
    }

private:
    Weak<ButtonBar> _bar;
};

}  // namespace

BarButton::BarButton() {
    addStyleKind("BarButton");
    setPercentWidth(100);
}

void BarButton::setData(const Item& item) {
    if (const Ref<LabelItem> entry = as<LabelItem>(item))
        setIcon(entry->icon());
}

Ref<Skin> BarButton::createStandardSkin() const {
    return make<BarButtonSkin>();
}

ButtonBar::ButtonBar() : _group(make<BarGroup>(this)) {
    addStyleKind("ButtonBar");
    _group->addEventListener(Event::CHANGE, this, [this] { dispatchEvent(Event(Event::CHANGE)); });
}

Ref<Skin> ButtonBar::createStandardSkin() const {
    return make<ButtonBarSkin>();
}

void ButtonBarSkin::createChildren() {
    // The group belongs to the bar, so items and selection outlive a change of skin.
    _group = &host<ButtonBar>()->dataGroup();
    _group->setLayout(rowLayout(Align::Stretch));
    _group->setStyle(Style::GAP, 1);
    addChild(_group);
}

}  // namespace tidewheel::toolkit
