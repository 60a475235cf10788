/*
 * Keeps one process-wide reference per interface, and a getter and its setter meet in the slot
 * that their interface type selects. Only the logger's getter fills an empty slot itself; the
 * others return a null reference until a setter has run, so their callers must test it.
 */
#include "sdk/SDKImplementationsConfig.h"

#include "sdk/utils/SDKLogger.h"

namespace tidewheel::platform::sdk {

namespace {

// The type is the only key: a second setting with the same interface would share the slot.
template <class Interface>
Ref<Interface>& slot() {
    // Made on first use, so static initializers elsewhere can use the slot in whatever order they
    // run.
    static Immortal<Ref<Interface>> implementation;
    return *implementation;
}

}  // namespace

const Ref<ISDKLogger>& SDKImplementationsConfig::logger() {
    // Setting a null logger therefore brings the default back at the next read.
    if (!slot<ISDKLogger>())
        setLogger(make<SDKPlatformLogger>());
    // This refers to the slot itself, so a later setLogger changes what a kept reference shows.
    return slot<ISDKLogger>();
}

void SDKImplementationsConfig::setLogger(Ref<ISDKLogger> logger) {
    slot<ISDKLogger>() = std::move(logger);
}

const Ref<ISDKContextConfigFactory>& SDKImplementationsConfig::contextConfigFactory() {
    return slot<ISDKContextConfigFactory>();
}

void SDKImplementationsConfig::setContextConfigFactory(Ref<ISDKContextConfigFactory> factory) {
    slot<ISDKContextConfigFactory>() = std::move(factory);
}

const Ref<ISDKContextsManager>& SDKImplementationsConfig::contextsManager() {
    return slot<ISDKContextsManager>();
}

void SDKImplementationsConfig::setContextsManager(Ref<ISDKContextsManager> manager) {
    slot<ISDKContextsManager>() = std::move(manager);
}

const Ref<ISDKDataCacheManager>& SDKImplementationsConfig::synchDataCacheManager() {
    return slot<ISDKDataCacheManager>();
}

void SDKImplementationsConfig::setSynchDataCacheManager(Ref<ISDKDataCacheManager> manager) {
    slot<ISDKDataCacheManager>() = std::move(manager);
}

const Ref<ISDKCacheManager>& SDKImplementationsConfig::cacheManager() {
    return slot<ISDKCacheManager>();
}

void SDKImplementationsConfig::setCacheManager(Ref<ISDKCacheManager> manager) {
    slot<ISDKCacheManager>() = std::move(manager);
}

const Ref<ISDKDataSynchManagerServiceFactory>& SDKImplementationsConfig::dataSynchServiceFactory() {
    return slot<ISDKDataSynchManagerServiceFactory>();
}

void SDKImplementationsConfig::setDataSynchServiceFactory(Ref<ISDKDataSynchManagerServiceFactory> factory) {
    slot<ISDKDataSynchManagerServiceFactory>() = std::move(factory);
}

}  // namespace tidewheel::platform::sdk
