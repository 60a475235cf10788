/*
 * Converts states and definitions between objects and the records that are sent and stored.
 * Injecting replaces the whole record inside an object, so whoever holds the object sees the
 * newest content. The definitions of a state are kept as objects outside its record, and are
 * serialized from there.
 */
#include "sdk/context/service/ugc/SDKUGCState.h"

#include "core/core/Clock.h"

#include <algorithm>

namespace tidewheel::platform::sdk {

Value SDKUGCStateDefinition::serialize() const {
    return Value::record({{Field::UID, uid()},
                          {Field::HASH, hash()},
                          {Field::TYPE, type()},
                          {Field::CLASS_NAME, className()},
                          {Field::CREDENTIAL, credential()},
                          {Field::DATA, data()}});
}

bool SDKUGCStateDefinition::inject(const Value& record) {
    // Only the top level is copied: fields set later on the caller's record do not show here, but
    // the nested data is shared.
    setRecord(record.shallowCopy());
    return true;
}

bool SDKUGCState::inject(const Value& record) {
    setRecord(record.shallowCopy());
    // Applies at every injection: a record without the date moves it to now, even on a state that
    // had one.
    _createdAt = record.has(Field::CREATED_AT) ? date(Field::CREATED_AT) : Clock::date();
    _updatedAt = record.has(Field::UPDATED_AT) ? date(Field::UPDATED_AT) : Clock::date();
    _definitions.reset();
    return true;
}

Value SDKUGCState::serialize() const {
    const Value state = Value::record({{Field::UID, uid()},
                                       {Field::HASH, hash()},
                                       {Field::ELEMENT_ID, elementId()},
                                       {Field::CATEGORY, category()},
                                       {Field::CREATED_AT, platformDateText(_createdAt)},
                                       {Field::UPDATED_AT, platformDateText(_updatedAt)}});
    // No list and an empty list differ: before the first add the field is missing, while adding
    // one definition and removing it leaves [].
    if (_definitions) {
        state.set(Field::DEFINITIONS, Value::list());
        for (const auto& definition : *_definitions)
            state[Field::DEFINITIONS].append(definition->serialize());
    }
    return state;
}

void SDKUGCState::add(const Ref<ISDKUGCStateDefinition>& definition) {
    if (!_definitions)
        _definitions.emplace();
    if (std::find(_definitions->begin(), _definitions->end(), definition) == _definitions->end())
        _definitions->push_back(definition);
}

void SDKUGCState::remove(const Ref<ISDKUGCStateDefinition>& definition) {
    // By pointer, because `definition` may be an item of the list itself.
    if (_definitions)
        std::erase(*_definitions, definition.get());
}

}  // namespace tidewheel::platform::sdk
