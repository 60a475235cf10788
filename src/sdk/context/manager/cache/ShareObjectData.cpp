/*
 * Wraps a LocalStore and turns its write signals into events. Setting or removing a property asks
 * for a flush, and the outcome comes back later through `onWritten` or `onWriteFailed`.
 */
#include "sdk/context/manager/cache/ShareObjectData.h"

namespace tidewheel::platform::sdk {

void ShareObjectData::init() {
    _store = LocalStore::open(_name);
    // Both handlers are in place before the save, whose outcome is what tells listeners that the
    // store is ready.
    _store->written.add(this, &ShareObjectData::onWritten);
    _store->writeFailed.add(this, &ShareObjectData::onWriteFailed);
    save();
}

void ShareObjectData::save() {
    if (_store)
        _store->flush();
}

void ShareObjectData::clear() {
    if (_store)
        _store->clear();
}

void ShareObjectData::setProperty(const QString& key, const Value& value) {
    // A list or record obtained from the store would equal itself even after a change, so it is
    // written regardless.
    const bool isPlain = value.isText() || value.isNumber() || value.isBoolean();
    if (!_store || (isPlain && value == _store->get(key)))
        return;
    _store->set(key, value.orElse(nullptr));
    save();
}

void ShareObjectData::removeProperty(const QString& key) {
    if (_store)
        _store->remove(key);
    save();
}

void ShareObjectData::onWritten() {
    // A failed write leaves the flag alone: after an error, the next success still counts as the
    // first.
    const bool first = !std::exchange(_initialized, true);
    dispatchEvent(
        ShareObjectDataEvent(first ? ShareObjectDataEvent::INTIALIZE_COMPLETED : ShareObjectDataEvent::SAVE_COMPLETED));
}

void ShareObjectData::onWriteFailed() {
    dispatchEvent(ShareObjectDataEvent(ShareObjectDataEvent::SAVE_ERROR));
}

}  // namespace tidewheel::platform::sdk
