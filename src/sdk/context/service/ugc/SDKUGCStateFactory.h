#pragma once

// Make states and definitions, and keep one object for each uid: every answer updates the object that a game holds.

#include "sdk/context/service/ugc/SDKUGCState.h"

namespace tidewheel::platform::sdk {

// A game registers one of these to have its own class made for the definitions of some class name. Where it makes
// nothing, the plain class is used.
class ISDKUGCStateDefinitionFactory : public virtual Object {
public:
    virtual Ref<ISDKUGCStateDefinition> newInstance(const QString& type, const Value& data,
                                                    const std::optional<QString>& className = {},
                                                    const std::optional<QString>& credential = {}) = 0;
    virtual Ref<ISDKUGCStateDefinition> create(const Value& record) = 0;
    virtual void refresh(ISDKUGCStateDefinition& definition, const Value& record) = 0;
};

class SDKUGCStateDefinitionFactory : public ISDKUGCStateDefinitionFactory {
public:
    Ref<ISDKUGCStateDefinition> newInstance(const QString& type, const Value& data,
                                            const std::optional<QString>& className = {},
                                            const std::optional<QString>& credential = {}) override;
    Ref<ISDKUGCStateDefinition> create(const Value& record) override;
    void refresh(ISDKUGCStateDefinition& definition, const Value& record) override;

    void registerDefinitionFactoryByClassName(const QString& className, Ref<ISDKUGCStateDefinitionFactory> factory);
    // Forgets the definitions and the registered factories.
    void dispose();

protected:
    virtual Ref<ISDKUGCStateDefinition> createStateDefinition(const Value& record);
    virtual QString generateStateDefinitionUID() const;
    virtual Ref<ISDKUGCStateDefinition> getByKey(const QString& uid) const { return _definitions.value(uid); }

private:
    Ref<ISDKUGCStateDefinitionFactory> customFactory(const std::optional<QString>& className) const;

    QHash<QString, Ref<ISDKUGCStateDefinition>> _definitions;
    QHash<QString, Ref<ISDKUGCStateDefinitionFactory>> _factories;
};

using ISDKUGCRegistrableStateDefinitionFactory = SDKUGCStateDefinitionFactory;

class SDKUGCStateFactory : public IdentityFactory<SDKUGCState> {
public:
    explicit SDKUGCStateFactory(Ref<ISDKUGCStateDefinitionFactory> definitions = make<SDKUGCStateDefinitionFactory>())
        : _definitions(std::move(definitions)) {}

    Ref<ISDKUGCState> newInstance(const QString& category, const std::optional<QString>& elementId = {});
    // The state's definitions become exactly those of the record.
    Ref<ISDKUGCState> create(const Value& record) override;
    void dispose() { forgetAll(); }

protected:
    virtual Ref<ISDKUGCState> getByKey(const QString& uid) const { return getById(uid); }
    virtual Ref<ISDKUGCState> createState(const Value& record) { return make<SDKUGCState>(record); }
    virtual QString generateStateUID() const;

private:
    Ref<ISDKUGCStateDefinitionFactory> _definitions;
};

using ISDKUGCStateFactory = SDKUGCStateFactory;

}  // namespace tidewheel::platform::sdk
