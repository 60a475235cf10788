#pragma once

// Finds the platform context of a module, or makes and watches a new one.

#include "sdk/context/SDKContext.h"

#include <QHash>
#include <QSizeF>

#include <optional>

namespace tidewheel::platform::sdk {

// What the platform client, which knows no display tree, is told about the module that asks for a context.
struct SDKModuleInfo {
    // The size of the stage, when the module is on one.
    std::optional<QSizeF> stageSize = {};
    // The module's own size.
    QSizeF size = {};
    // An installed application has none.
    QHash<QString, QString> launchParameters = {};
};

struct SDKContextUtils {
    // The launch parameter "uid"; empty when there is none.
    static QString getUid(const SDKModuleInfo& module) { return module.launchParameters.value("uid"); }
};

class ISDKContextFactory : public virtual Object {
public:
    // A context that is not initialized yet.
    virtual Ref<ISDKContext> create(const QString& uid, const SDKModuleInfo& module) = 0;
};

class SDKPlatformContextFactory : public ISDKContextFactory {
public:
    Ref<ISDKContext> create(const QString& uid, const SDKModuleInfo& module) override;
};

class SDKContextsManagerEvent : public EventKind<SDKContextsManagerEvent> {
public:
    static constexpr auto CONTEXT_REGISTERED = "contextRegistered";
    static constexpr auto CONTEXT_UNREGISTERED = "contextUnregistered";
    static constexpr auto CONTEXT_INITIALIZED = "contextInitialized";
    static constexpr auto CONTEXT_DESTROYED = "contextDestroyed";
    static constexpr auto CONTEXT_STARTED = "contextStarted";
    static constexpr auto CONTEXT_FINISHED = "contextFinished";
    static constexpr auto CONTEXT_RESUMED = "contextResumed";
    static constexpr auto CONTEXT_PAUSED = "contextPaused";
    static constexpr auto CONTEXT_FAILED = "contextFailed";
    static constexpr auto CONTEXT_BACKED = "contextBacked";

    SDKContextsManagerEvent(const QString& type, Ref<ISDKContext> context)
        : EventKind(type), _context(std::move(context)) {}

    const Ref<ISDKContext>& context() const { return _context; }

private:
    Ref<ISDKContext> _context;
};

class ISDKContextsManager : public virtual EventDispatcher {
public:
    virtual Ref<ISDKContext> getContext(const SDKModuleInfo& module) = 0;
    virtual void resume() = 0;
    virtual void pause() = 0;
};

class SDKContextsManager : public ISDKContextsManager {
public:
    explicit SDKContextsManager(Ref<ISDKContextFactory> factory) : _factory(std::move(factory)) {}

    Ref<ISDKContext> getContext(const SDKModuleInfo& module) override;
    void resume() override;
    void pause() override;

protected:
    virtual QString getModuleUID(const SDKModuleInfo& module) const { return SDKContextUtils::getUid(module); }
    virtual QString generateContextUID(const SDKModuleInfo& module) const;

    Ref<ISDKContext> register_(const Ref<ISDKContext>& context) { return internalRegistration(context); }
    Ref<ISDKContext> unregister(const Ref<ISDKContext>& context) { return internalUnregistration(context); }
    virtual Ref<ISDKContext> internalRegistration(const Ref<ISDKContext>& context);
    virtual Ref<ISDKContext> internalUnregistration(const Ref<ISDKContext>& context);

private:
    void onContextInitialized(const SDKContextEvent& event);
    void onContextDestroyed(const SDKContextEvent& event);

    Ref<ISDKContextFactory> _factory;
    std::vector<Ref<ISDKContext>> _contexts;
    bool _paused = false;
};

class SDKPlatformContextsManager : public SDKContextsManager {
public:
    explicit SDKPlatformContextsManager(Ref<ISDKContextFactory> factory = make<SDKPlatformContextFactory>())
        : SDKContextsManager(std::move(factory)) {}
};

}  // namespace tidewheel::platform::sdk
