#include "family/moxui/command/MoxBaseCommand.h"

#include "core/io/TextBundles.h"
#include "family/moxui/parent/utils/ParentContext.h"
#include "sdk/context/SDKContext.h"

namespace tidewheel::moxui {

void MoxBaseCommand::execute(IMoxExecutableParameters parameters) {
    const Ref<MoxBaseCommand> self = this;
    _keepAlive.hold(this);
    _parameters = std::move(parameters);
    logger.debug("Execute {0}", toString());
    try {
        internalExecute();
    } catch (...) {
        dispose();
        throw;
    }
}

void MoxBaseCommand::dispose() {
    const auto self = _keepAlive.release();
    for (const auto& source : std::exchange(_sources, {}))
        source->removeEventListeners(this);
    internalDispose();
    _parameters.reset();
}

void MoxBaseCommand::finished(IMoxExecutableResult result) {
    if (!isPending())
        return;
    const Ref<MoxBaseCommand> self = this;
    const MoxCommandEvent event(MoxCommandEvent::COMMAND_EXECUTED, _parameters, std::move(result));
    dispose();
    dispatchEvent(event);
}

sdk::SDKContext* MoxBaseCommand::getSDKContext() {
    return MoxCommonContext::sdkContext();
}

Ref<sdk::SDKPlatformService> MoxBaseCommand::getSDKService() {
    return getSDKContext()->service();
}

void MoxBaseCommand::showErrorMessage(const QString& key) {
    const QString text = TextBundles::find(PARENT_BUNDLE, key).value_or(QString());
    showMessage(text.isEmpty() ? key : text);
}

void MoxBaseCommand::reportFailure(const sdk::SDKExceptionEvent& exception) {
    if (exception.type() == sdk::SDKExceptionEvent::CONNECTION_REQUIRED_EXCEPTION)
        MoxCommonContext::dispatch(exception);
    else
        showErrorMessage(exception.error().type());
}

}  // namespace tidewheel::moxui
