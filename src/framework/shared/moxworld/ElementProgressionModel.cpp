/*
 * Looks up a round by the element's id, then by grade and a name built from step and round.
 */
#include "framework/shared/moxworld/ElementProgressionModel.h"

#include "core/core/Log.h"
#include "sdk/context/model/SDKElementModel.h"

namespace tidewheel::games::shared {
namespace {

constexpr Logger logger("ElementProgressionModel");

}  // namespace

Ref<platform::sdk::ISDKElementProgressionDefinition>
ElementProgressionModel::getElementProgressionDefinitionForRound(int elementId, int levelId, int stepId,
                                                                 int roundId) const {
    // Without a model the answer is null too, but nothing is logged.
    if (!_context->model())
        return nullptr;
    // Step 2 and round 5 give "STEP_2#ROUND_5", which has to equal the definition's progression
    // name exactly.
    const QString name = QString("STEP_%1#ROUND_%2").arg(stepId).arg(roundId);
    const QString wanted = QString("'Element %1 levelId %2 %3'").arg(elementId).arg(levelId).arg(name);

    const auto element = _context->model()->element()->getElementProgressionById(elementId);
    if (!element) {
        logger.error("getElementProgressionDefinitionForRound Cant find ISDKElementProgression for {0}", wanted);
        return nullptr;
    }
    for (const auto& definition : element->elementProgressionDefinition()) {
        // The name does not contain the level, so the grade must match as well; the first
        // definition that fits both is taken.
        if (definition->gradeId() == levelId && definition->progressionName() == name)
            return definition;
    }
    logger.warn("getElementProgressionDefinitionForRound {0} not found", wanted);
    return nullptr;
}

}  // namespace tidewheel::games::shared
