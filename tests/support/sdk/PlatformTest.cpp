/*
 * Brings a platform context up, down and up again for a test. Every start goes through the
 * two-argument `startContext`, which sets `_context`; the accessors reach through it, so nothing
 * else can be used earlier.
 */
#include "support/sdk/PlatformTest.h"

#include "core/io/LocalStore.h"
#include "sdk/context/config/SDKXMLContextConfig.h"

namespace tidewheel {

using namespace platform::sdk;

Ref<ISDKContextConfig> PlatformContextTest::shippedConfig(const QString& gatewayAddress) {
    const auto config = make<SDKCustomXMLContextConfig>();
    config->setUrl("/locale/context-config.xml");
    config->setGateway(gatewayAddress);
    return config;
}

void PlatformContextTest::startContext(const QString& gatewayAddress) {
    startContext(SDK::getContext(), gatewayAddress);
}

void PlatformContextTest::startContext(const Ref<ISDKContext>& context, const QString& gatewayAddress) {
    _context = context;
    _context->requestInitialization(shippedConfig(gatewayAddress));
    // Completion alone is not enough: a context that ends up without an application key counts as
    // failed.
    if (!until([&] { return _context->status() == SDKContextStatus::COMPLETED; }) ||
        session()->applicationKey().isEmpty())
        throw Error("The platform context did not start:\n" + logged());
    session()->setMode(SDKSession::SESSION_MODE_MOBILE);
}

void PlatformContextTest::restartContext() {
    // Read first, because the session belongs to the context that is about to be destroyed.
    const QString gatewayAddress = session()->gateway();
    settle();
    _context->requestDestruction();
    // Closes the stores before the new context starts, so that it reads what was written and not
    // what is still open.
    LocalStore::closeAll();
    startContext(gatewayAddress);
}

void PlatformContextTest::signIn(const QString& accountToken, const QString& profileToken) {
    session()->setAccountToken(SDKAccountToken::fromText(accountToken));
    // Without a profile token, the one already in the session stays.
    if (!profileToken.isEmpty())
        session()->setProfileToken(SDKProfileToken::fromText(profileToken));
}

QStringList PlatformContextTest::queuedActions() const {
    QStringList actions;
    for (const auto& request : cache()->offlineRequests())
        actions.append(request.action());
    return actions;
}

}  // namespace tidewheel
