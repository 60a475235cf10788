#pragma once

// Fixtures with a started platform context: the shipped configuration and result files, mobile mode, a real store.

#include "sdk/SDK.h"
#include "support/core/RuntimeTest.h"
#include "support/sdk/ScriptedGateway.h"

namespace tidewheel {

// For a test that brings its own gateway. Remoting keeps to the first address used in a process.
class PlatformContextTest : public RuntimeTest {
protected:
    // The shipped configuration with another gateway.
    static Ref<platform::sdk::ISDKContextConfig> shippedConfig(const QString& gatewayAddress);

    // Makes a context and initializes it.
    void startContext(const QString& gatewayAddress);
    // Initializes a context that was made elsewhere, such as the application's shared one.
    void startContext(const Ref<platform::sdk::ISDKContext>& context, const QString& gatewayAddress);
    // As after the end of the process: a new context, without tokens, over what had been flushed.
    void restartContext();

    // Puts tokens into the session without asking anyone.
    void signIn(const QString& accountToken, const QString& profileToken = {});

    platform::sdk::ISDKContext* context() const { return _context; }
    platform::sdk::ISDKSession* session() const { return _context->session(); }
    platform::sdk::ISDKCacheManager* cache() const { return _context->cacheManager(); }
    platform::sdk::ISDKService* service() const { return _context->service(); }
    platform::sdk::ISDKModel* model() const { return _context->model(); }

    // The wire names in the offline queue, oldest first.
    QStringList queuedActions() const;

private:
    Ref<platform::sdk::ISDKContext> _context;
};

// The context is started, and talks to `gateway`.
class PlatformTest : public PlatformContextTest {
protected:
    using Condition = ScriptedGateway::Condition;

    PlatformTest() { startContext(gateway.address()); }

    ScriptedGateway gateway;
};

}  // namespace tidewheel
