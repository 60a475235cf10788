#pragma once

// Finds the platform's definition of a round, whose hash every progression record carries.
// Found under ContextObjects::ELEMENT_PROGRESSION_MODEL.

#include "sdk/context/SDKContext.h"
#include "sdk/context/service/element/SDKElementProgression.h"

namespace tidewheel::games::shared {

class ElementProgressionModel : public Object {
public:
    explicit ElementProgressionModel(Ref<platform::sdk::ISDKContext> context) : _context(std::move(context)) {}

    // Null, after a log line, when the element or the round is unknown.
    Ref<platform::sdk::ISDKElementProgressionDefinition>
    getElementProgressionDefinitionForRound(int elementId, int levelId, int stepId, int roundId) const;

private:
    Ref<platform::sdk::ISDKContext> _context;
};

using IElementProgressionModel = ElementProgressionModel;

}  // namespace tidewheel::games::shared
