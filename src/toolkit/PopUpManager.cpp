/*
 * Keeps the open pop-ups in `_open`, the topmost last, and holds the children of the top level's
 * pop-up layer in the same order, with a modal layer right beneath its pop-up. Being in that list
 * is what counts as open: PopUpContainer has no flag of its own and asks the manager. Once a
 * removal empties the list, the callbacks that wait get their turn.
 */
#include "toolkit/PopUpManager.h"

#include "toolkit/Application.h"

namespace tidewheel::toolkit {
namespace {

struct Implementation {
    std::function<Ref<PopUpManager>()> getInstance = [] { return make<PopUpManager>(); };
    Ref<PopUpManager> instance;
};

Implementation& implementation() {
    static Immortal<Implementation> current;
    return *current;
}

}  // namespace

PopUpManager& PopUpManager::instance() {
    Implementation& current = implementation();
    if (!current.instance)
        current.instance = current.getInstance();
    return *current.instance;
}

void PopUpManager::setImplementation(std::function<Ref<PopUpManager>()> getInstance) {
    // The list of open pop-ups goes with the old instance, so this belongs before the first pop-up
    // opens.
    implementation() = {std::move(getInstance), nullptr};
}

void PopUpManager::addPopUp(Component* popUp, Component* owner, Modality modality) {
    if (isOpen(popUp)) {
        bringToFront(popUp);
        return;
    }
    Component& layer = TopLevel::instance().popUpLayer();
    const Entry entry{popUp, modality == Modality::Modal ? createModalLayer(*popUp) : nullptr};
    // Listed before it is added to the layer, so that code run by the adding already finds it
    // open.
    _open << entry;
    popUp->setOwner(owner);
    if (entry.modalLayer) {
        // Or the keyboard would still reach a field beneath the layer.
        layer.clearFocus();
        layer.addChild(entry.modalLayer);
    }
    layer.addChild(popUp);
    popUp->validateNow();
}

void PopUpManager::removePopUp(Component* popUp) {
    if (!isOpen(popUp))
        return;
    // Taken off the list first, so a nested call for the same pop-up does nothing. The local entry
    // keeps the pop-up alive until the end.
    const Entry entry = _open.takeAt(indexOf(popUp));
    if (entry.modalLayer)
        TopLevel::instance().popUpLayer().removeChild(entry.modalLayer);
    entry.popUp->removeFromParent();
    runWaiting();
}

void PopUpManager::bringToFront(Component* popUp) {
    if (!isOpen(popUp))
        return;
    // Raising A in A, B, C gives B, C, A. On a layer with 5 children, the modal layer goes to
    // index 4, then the pop-up takes 4 and pushes it down to 3.
    _open.move(indexOf(popUp), _open.size() - 1);
    Component& layer = TopLevel::instance().popUpLayer();
    if (const Ref<Sprite> modalLayer = _open.last().modalLayer)
        layer.setChildIndex(modalLayer, layer.numChildren() - 1);
    layer.setChildIndex(popUp, layer.numChildren() - 1);
}

qsizetype PopUpManager::indexOf(const Component* popUp) const {
    const auto found = std::find_if(_open.begin(), _open.end(), [&](const Entry& open) { return open.popUp == popUp; });
    return found == _open.end() ? -1 : found - _open.begin();
}

bool PopUpManager::isOpen(const Component* popUp) const {
    return indexOf(popUp) >= 0;
}

Ref<Component> PopUpManager::topmostPopUp() const {
    return _open.isEmpty() ? nullptr : _open.last().popUp;
}

Ref<Sprite> PopUpManager::modalLayerOf(const Component* popUp) const {
    // For a pop-up that is not open the index is -1, which yields an empty entry and so null.
    return _open.value(indexOf(popUp)).modalLayer;
}

void PopUpManager::whenNoneOpen(std::function<void()> then) {
    _waiting << std::move(then);
    runWaiting();
}

void PopUpManager::runWaiting() {
    // The list is checked again before each callback, as the one before may have opened a pop-up.
    while (_open.isEmpty() && !_waiting.isEmpty())
        _waiting.takeFirst()();
}

Ref<Sprite> PopUpManager::createModalLayer(Component& popUp) {
    const Ref<Sprite> layer = make<Sprite>();
    const QRectF screen = TopLevel::instance().screen();
    layer->setName("modalLayer");
    layer->setAlpha(popUp.style(Style::MODAL_TRANSPARENCY).toNumber(0.5));
    layer->graphics().beginFill(popUp.style(Style::MODAL_TRANSPARENCY_COLOR).toColor());
    // Covers the screen as it is when the pop-up opens.
    layer->graphics().drawRect(0, 0, screen.width(), screen.height());
    layer->graphics().endFill();
    return layer;
}

PopUpContainer::PopUpContainer() {
    addStyleKind("PopUpContainer");
}

bool PopUpContainer::isOpen() const {
    return PopUpManager::instance().isOpen(this);
}

void PopUpContainer::open(Component* owner, Modality modality) {
    if (isOpen())
        return;
    PopUpManager::instance().addPopUp(this, owner, modality);
    // Comes after addPopUp(), which has laid the pop-up out, so its size can be used.
    updatePopUpPosition();
    dispatchEvent(PopUpEvent(Event::OPEN));
}

void PopUpContainer::close(bool commit, Ref<Object> data) {
    if (!isOpen())
        return;
    const Ref<PopUpContainer> self = this;
    // Listeners are told while the pop-up is still open; callbacks waiting for the last removal
    // run after them.
    dispatchEvent(PopUpEvent(Event::CLOSE, commit, std::move(data)));
    PopUpManager::instance().removePopUp(this);
}

}  // namespace tidewheel::toolkit
