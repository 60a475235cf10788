#include "sdk/utils/service/DynamicService.h"

namespace tidewheel::platform::sdk {

void DynamicService::call() {
    if (_services.empty())
        throw Error("No available service, are you missing something?");
    const Ref<IService> member = _services.front();
    _services.pop_front();
    _current = member;

    // The running member keeps the chain alive, not the other way round.
    const Ref<DynamicService> self = this;
    member->setDefinition(definition());
    member->setData(data());
    member->setResultCallback([self](IService& answering, const Value& answer) {
        self->_current = &answering;
        self->succeed(answer);
    });
    member->setErrorCallback(
        [self](IService& failing, const Value& failure) { self->onMemberError(failing, failure); });
    member->callOrFail();
}

void DynamicService::onMemberError(const IService& member, const Value& failure) {
    // A member that timed out may fail once more, after the chain has moved on.
    if (!_current.refersTo(&member))
        return;
    if (member.type() == _defaultErrorType)
        _defaultError = failure;
    if (_stopsAtRefusal && envelope::isRefusal(failure)) {
        _services.clear();
        fail(failure);
    } else if (hasAvailableService()) {
        call();
    } else {
        fail(_defaultError.value_or(failure));
    }
}

}  // namespace tidewheel::platform::sdk
