#include "sdk/context/service/element/SDKElementProgression.h"

namespace tidewheel::platform::sdk {

namespace {

using RoundField = ElementProgressionDefinitionProperty;

Value roundIdOf(const Value& record) {
    return record[record.has(RoundField::ID) ? RoundField::ID : RoundField::ELEMENT_PROGRESSION_ID];
}

}  // namespace

SDKElementProgressionDefinition::SDKElementProgressionDefinition(const Value& record) : RecordView(Value::record()) {
    inject(record);
}

bool SDKElementProgressionDefinition::inject(const Value& record) {
    const bool wasEmpty = _lastRecord.isNothing();
    _lastRecord = record.orElse(nullptr);
    for (const auto& [field, value] : record.members())
        this->record().set(field, value);

    const Value parent = record[record.has(Field::PARENT_ID) ? Field::PARENT_ID : Field::PARENT_ELEMENT_PROGRESSION_ID];
    _parentId = parent.toNumber() > 0 ? parent.toText() : QString();
    return wasEmpty;
}

Ref<ISDKElementProgressionDefinition> SDKElementProgressionDefinitionFactory::create(const Value& record) {
    return updateOrMake(roundIdOf(record).textOr(), record);
}

Ref<ISDKElementProgressionDefinition> SDKElementProgressionDefinitionFactory::createNested(const Value& record,
                                                                                           const QString& roundId) {
    return record.isRecord() ? updateOrMake(roundIdOf(record).textOr(roundId), record) : findOrMake(roundId, nullptr);
}

Ref<ISDKElementProgressionDefinition> SDKElementProgressionDefinitionFactory::getByHash(const QString& hash) const {
    for (const auto& round : objects()) {
        if (!hash.isEmpty() && round->hash() == hash)
            return round;
    }
    return nullptr;
}

QString SDKElementProgression::toString() const {
    return "[SDKElementProgression " + elementName() + "\nProgressionDefinitions:" + textForms(_rounds).join(',') + ']';
}

Ref<ISDKElementProgression> SDKElementProgressionFactory::create(const Value& record) {
    const Value id = record[ElementProgressionProperty::ID];
    const Ref<SDKElementProgression> game = findOrMake(id.textOr(), record);
    if (record.has(ElementProgressionProperty::ELEMENT_PROGRESSION_DEFINITION)) {
        const Value rounds = record[ElementProgressionProperty::ELEMENT_PROGRESSION_DEFINITION];
        for (const Value& round : rounds.items()) {
            if (round.isRecord())
                round.set(RoundField::ELEMENT_ID, id.toInt());
        }
        game->setElementProgressionDefinition(_rounds->createAll(rounds));
    }
    return game;
}

}  // namespace tidewheel::platform::sdk
