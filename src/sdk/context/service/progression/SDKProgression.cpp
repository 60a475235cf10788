/*
 * Keeps progress objects in step with their records and ties each one to its round. Kept and
 * detached objects both end in linked(), so they get their round in the same way.
 */
#include "sdk/context/service/progression/SDKProgression.h"

#include "core/core/Text.h"

namespace tidewheel::platform::sdk {

bool SDKProgression::inject(const Value& record) {
    // Replaced along with the shown record, or serialize() would go on handing out the earlier
    // one.
    _data = record;
    return replaceRecord(record, Field::DYNAMIC_PROPERTIES);
}

QString SDKProgression::toString() const {
    return substitute("[SDKProgression {0} ratio: {1}/{2} nbCompleted: {3} timePlayed: {4}]",
                      {progressionName(), nbSuccess(), nbAttempt(), nbCompleted(), timePlayed()});
}

Ref<ISDKProgression> SDKProgressionFactory::create(const Value& record) {
    return linked(updateOrMake(record[ProgressionProperty::ELEMENT_PROGRESSION_DEFINITION_ID].textOr(), record));
}

Ref<ISDKProgression> SDKProgressionFactory::createDetached(const Value& record) {
    return linked(make<SDKProgression>(record));
}

Ref<ISDKProgression> SDKProgressionFactory::linked(Ref<SDKProgression> progression) {
    const QString roundId = progression->elementProgressionDefinitionId();
    // Without a round id there is nothing to link, and hash() and progressionName() stay empty.
    if (roundId.isEmpty())
        return progression;

    // `element_progression` wins when both fields are present; records started by a local save use
    // the underscored one.
    const Value& record = progression->serialize();
    const Value nested =
        record[record.has(ProgressionProperty::ELEMENT_PROGRESSION) ? ProgressionProperty::ELEMENT_PROGRESSION
                                                                    : ProgressionProperty::_ELEMENT_PROGRESSION];
    progression->setElementProgressionDefinition(_rounds->createNested(nested, roundId));
    return progression;
}

}  // namespace tidewheel::platform::sdk
