/*
 * Makes states and definitions from records, looking each record up by uid first so that a known
 * object is refreshed and not doubled. A new state, or a new definition that no custom factory
 * made, starts as a record with a generated uid and takes the same path as an answer from the
 * service. Definitions with a class name go to the custom factory registered for it, with the
 * plain class as fallback. A state factory builds the definitions of its states through the
 * definition factory it was given.
 */
#include "sdk/context/service/ugc/SDKUGCStateFactory.h"

#include "sdk/utils/Utils.h"

namespace tidewheel::platform::sdk {

using DefinitionField = SDKUGCStateDefinitionProperty;
using StateField = SDKUGCStateProperty;

Ref<ISDKUGCStateDefinition> SDKUGCStateDefinitionFactory::newInstance(const QString& type, const Value& data,
                                                                      const std::optional<QString>& className,
                                                                      const std::optional<QString>& credential) {
    const auto custom = customFactory(className);
    // A custom factory may decline by answering null. The record below then goes through create,
    // which asks that factory once more, by its own create.
    if (const auto made = custom ? custom->newInstance(type, data, className, credential) : nullptr)
        return made;
    return create(Value::record({{DefinitionField::UID, generateStateDefinitionUID()},
                                 {DefinitionField::TYPE, type},
                                 {DefinitionField::DATA, data},
                                 {DefinitionField::CLASS_NAME, className},
                                 {DefinitionField::CREDENTIAL, credential}}));
}

Ref<ISDKUGCStateDefinition> SDKUGCStateDefinitionFactory::create(const Value& record) {
    if (const auto known = getByKey(record[DefinitionField::UID].textOr())) {
        refresh(*known, record);
        return known;
    }
    const auto definition = createStateDefinition(record);
    // Filed under the uid that the object answers, which a subclass can override. It must equal
    // the uid of the record, or the next record would not find the object.
    _definitions.insert(definition->uid(), definition);
    return definition;
}

void SDKUGCStateDefinitionFactory::refresh(ISDKUGCStateDefinition& definition, const Value& record) {
    // The class name of the object decides, not that of the record, so the factory that knows the
    // object's class refreshes it.
    if (const auto custom = customFactory(definition.className()))
        custom->refresh(definition, record);
    else
        definition.inject(record);
}

void SDKUGCStateDefinitionFactory::registerDefinitionFactoryByClassName(const QString& className,
                                                                        Ref<ISDKUGCStateDefinitionFactory> factory) {
    _factories.insert(className, std::move(factory));
}

void SDKUGCStateDefinitionFactory::dispose() {
    _definitions.clear();
    _factories.clear();
}

Ref<ISDKUGCStateDefinition> SDKUGCStateDefinitionFactory::createStateDefinition(const Value& record) {
    const auto custom = customFactory(record[DefinitionField::CLASS_NAME].optionalText());
    const auto made = custom ? custom->create(record) : nullptr;
    return made ? made : make<SDKUGCStateDefinition>(record);
}

QString SDKUGCStateDefinitionFactory::generateStateDefinitionUID() const {
    return "state_definition_" + UIDUtils::createUID();
}

Ref<ISDKUGCStateDefinitionFactory>
SDKUGCStateDefinitionFactory::customFactory(const std::optional<QString>& className) const {
    // An unregistered name gives null as well, since QHash::value then answers a
    // default-constructed Ref.
    return className ? _factories.value(*className) : nullptr;
}

Ref<ISDKUGCState> SDKUGCStateFactory::newInstance(const QString& category, const std::optional<QString>& elementId) {
    return create(Value::record({{StateField::UID, generateStateUID()},
                                 {StateField::CATEGORY, category},
                                 {StateField::ELEMENT_ID, elementId}}));
}

Ref<ISDKUGCState> SDKUGCStateFactory::create(const Value& record) {
    const QString uid = record[StateField::UID].textOr();
    Ref<ISDKUGCState> state = getByKey(uid);
    // inject drops the definitions, and the loop below adds those of the record for old and new
    // states alike. A record without any leaves the state without a list.
    if (state)
        state->inject(record);
    else
        state = keep(uid, createState(record));

    for (const Value& each : record[StateField::DEFINITIONS].items()) {
        if (const auto definition = _definitions->create(each))
            state->add(definition);
    }
    return state;
}

QString SDKUGCStateFactory::generateStateUID() const {
    return "state_" + UIDUtils::createUID();
}

}  // namespace tidewheel::platform::sdk
