/*
 * Creates contexts, keeps them in a list while they live, and passes their initialization and
 * destruction on as manager events. Registration attaches the listeners and unregistration, set
 * off by DESTROYED, removes them and drops the manager's reference. The manager's pause applies to
 * the contexts it holds and also to those registered while it lasts.
 */
#include "sdk/context/SDKContextsManager.h"

#include "core/core/Clock.h"
#include "sdk/context/SDKPlatformContext.h"

#include <algorithm>
#include <utility>

namespace tidewheel::platform::sdk {

Ref<ISDKContext> SDKPlatformContextFactory::create(const QString& uid, const SDKModuleInfo& module) {
    // The sides fall back separately: 1024 by 0 becomes 1024 by 600.
    const QSizeF ownSize(module.size.width() > 0 ? module.size.width() : 800,
                         module.size.height() > 0 ? module.size.height() : 600);
    // A stage size wins as a whole and gets no fallback, even if a side is zero. The casts below
    // cut fractions, so 799.6 becomes 799.
    const QSizeF size = module.stageSize.value_or(ownSize);

    const auto context = make<SDKPlatformContext>();
    context->setUid(uid);
    context->setParameters({int(size.width()), int(size.height())});
    return context;
}

Ref<ISDKContext> SDKContextsManager::getContext(const SDKModuleInfo& module) {
    const QString uid = getModuleUID(module);
    for (const auto& context : _contexts) {
        // An empty uid matches nothing, so a module without that launch parameter gets a new
        // context.
        if (!uid.isEmpty() && context->uid() == uid)
            return context;
    }
    return register_(_factory->create(generateContextUID(module), module));
}

QString SDKContextsManager::generateContextUID(const SDKModuleInfo& /*module*/) const {
    return QString::number(Clock::date().toMSecsSinceEpoch());
}

void SDKContextsManager::resume() {
    // The flag changes before the loop, so a context registered by a listener meanwhile already
    // follows the new setting. A repeated call does nothing.
    if (!std::exchange(_paused, false))
        return;
    // Works on a copy, because a listener may destroy a context and so erase it from the list
    // during the loop.
    for (const auto& context : std::vector(_contexts))
        context->requestResume();
}

void SDKContextsManager::pause() {
    if (std::exchange(_paused, true))
        return;
    for (const auto& context : std::vector(_contexts))
        context->requestPause();
}

Ref<ISDKContext> SDKContextsManager::internalRegistration(const Ref<ISDKContext>& context) {
    // A context made during a pause starts out paused, so its start waits for the manager's
    // resume.
    if (_paused)
        context->requestPause();
    context->addEventListener(SDKContextEvent::INITIALIZED, this, &SDKContextsManager::onContextInitialized);
    context->addEventListener(SDKContextEvent::DESTROYED, this, &SDKContextsManager::onContextDestroyed);
    if (std::ranges::find(_contexts, context) == _contexts.end())
        _contexts.push_back(context);
    dispatchEvent(SDKContextsManagerEvent(SDKContextsManagerEvent::CONTEXT_REGISTERED, context));
    return context;
}

Ref<ISDKContext> SDKContextsManager::internalUnregistration(const Ref<ISDKContext>& context) {
    context->removeEventListener(SDKContextEvent::INITIALIZED, this, &SDKContextsManager::onContextInitialized);
    context->removeEventListener(SDKContextEvent::DESTROYED, this, &SDKContextsManager::onContextDestroyed);
    std::erase(_contexts, context);
    dispatchEvent(SDKContextsManagerEvent(SDKContextsManagerEvent::CONTEXT_UNREGISTERED, context));
    return context;
}

void SDKContextsManager::onContextInitialized(const SDKContextEvent& event) {
    const Ref<ISDKContext> context = dynamic_cast<ISDKContext*>(event.currentTarget());
    dispatchEvent(SDKContextsManagerEvent(SDKContextsManagerEvent::CONTEXT_INITIALIZED, context));
}

void SDKContextsManager::onContextDestroyed(const SDKContextEvent& event) {
    // Holding the reference keeps the context alive after it has left the list, until the last
    // event is sent. CONTEXT_UNREGISTERED goes out first, from inside this call.
    const Ref<ISDKContext> context = unregister(dynamic_cast<ISDKContext*>(event.currentTarget()));
    dispatchEvent(SDKContextsManagerEvent(SDKContextsManagerEvent::CONTEXT_DESTROYED, context));
}

}  // namespace tidewheel::platform::sdk
