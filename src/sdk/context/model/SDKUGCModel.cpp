/*
 * Keeps the held states current between refreshes by merging each reported save or removal into
 * the list. request() follows all three operations before it calls get(), so an answer given
 * inside that call is heard. Changes are announced with REFRESH_COMPLETED, the same event that
 * listeners await after a refresh.
 */
#include "sdk/context/model/SDKUGCModel.h"

namespace tidewheel::platform::sdk {

namespace {

// A state made on the device has no hash until the gateway has seen it.
auto findSame(RefList<ISDKUGCState>& states, const ISDKUGCState& wanted) {
    return std::ranges::find_if(states, [&](const Ref<ISDKUGCState>& state) {
        // The uid decides as soon as one side lacks a hash, so a state held without one is still
        // found when it comes back from a save with one.
        return state->hash() && wanted.hash() ? state->hash() == wanted.hash() : state->uid() == wanted.uid();
    });
}

}  // namespace

void SDKUGCModel::addCategory(const QString& category) {
    // From here on request() passes a list instead of nothing, and removing the last category does
    // not undo that.
    if (!_categories)
        _categories.emplace();
    if (!_categories->contains(category))
        _categories->append(category);
}

void SDKUGCModel::removeCategory(const QString& category) {
    if (_categories)
        _categories->removeOne(category);
}

void SDKUGCModel::request() {
    follow(SDKUGCGetStateServiceEvent::UGC_GET_STATE_COMPLETED, &SDKUGCModel::onStates);
    follow(SDKUGCSaveStateServiceEvent::UGC_SAVE_STATE_COMPLETED, &SDKUGCModel::onSaved);
    follow(SDKUGCRemoveStateServiceEvent::UGC_REMOVE_STATE_COMPLETED, &SDKUGCModel::onRemoved);
    service().get(_categories);
}

void SDKUGCModel::onSaved(const SDKUGCSaveStateServiceEvent& event) {
    if (!event.state())
        return;
    RefList<ISDKUGCState>& held = _list.hold();
    // A known state is replaced where it stands and keeps its position; a new one goes to the end.
    if (const auto same = findSame(held, *event.state()); same != held.end())
        *same = event.state();
    else
        held.push_back(event.state());
    dispatchEvent(SDKModelStateEvent(SDKModelStateEvent::REFRESH_COMPLETED));
}

void SDKUGCModel::onRemoved(const SDKUGCRemoveStateServiceEvent& event) {
    RefList<ISDKUGCState>& held = _list.hold();
    const auto same = event.state() ? findSame(held, *event.state()) : held.end();
    if (same == held.end())
        return;
    held.erase(same);
    dispatchEvent(SDKModelStateEvent(SDKModelStateEvent::REFRESH_COMPLETED));
}

}  // namespace tidewheel::platform::sdk
