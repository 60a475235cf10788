#pragma once

// The one place where modules find what they share: the long-lived models and managers, the application-wide bus
// and the platform context. All three are made on first use and last as long as the process.
//
//     MoxCommonContext::retreive<IAchievementModel>(ContextObjects::ACHIEVEMENT_MODEL)->get();
//     MoxCommonContext::dispatcher()->addEventListener(MoxCommonContextEvent::SLEEP, this, &Dock::onSleep);

#include "appbase/component/sleep/SleepableDispatcher.h"
#include "appbase/moxcommon/context/ContextObjects.h"
#include "appbase/moxcommon/context/MoxCommonContextEvent.h"
#include "core/core/Value.h"

#include <QHash>

namespace tidewheel::platform::sdk {
class SDKContext;
}

namespace tidewheel::moxcommon {

// The bus. It follows SLEEP and WAKE_UP before any other listener hears of them, so on waking the events it held
// come first.
class MoxCommonContextDispatcher : public component::SleepableDispatcher {
public:
    explicit MoxCommonContextDispatcher(std::optional<QStringList> exclusions = {});

protected:
    QStringList createDefaultExclusions() const override;

private:
    friend class ApplicationModel;
};

// Objects and plain values by key. As an event dispatcher it stands for the bus.
class ApplicationModel : public EventDispatcher {
public:
    explicit ApplicationModel(Ref<MoxCommonContextDispatcher> bus) : _bus(std::move(bus)) {}

    // Null, or absent, when the key holds nothing of that kind.
    Ref<Object> object(const QString& key) const { return _entries.value(key).object; }
    Value value(const QString& key) const { return _entries.value(key).value; }
    void setObject(const QString& key, Ref<Object> object) { replace(key, {.object = std::move(object)}); }
    void setValue(const QString& key, Value value) { replace(key, {.value = std::move(value)}); }

    bool hasEventListener(const QString& type) const override { return _bus->hasEventListener(type); }
    bool dispatchEvent(const Event& event) override { return _bus->dispatchEvent(event); }

protected:
    void addListener(EventListener listener) override { _bus->addListener(std::move(listener)); }
    void removeListener(const ListenerId& id) override { _bus->removeListener(id); }

private:
    struct Entry {
        Ref<Object> object;
        Value value;
    };

    void replace(const QString& key, Entry entry) { std::swap(_entries[key], entry); }

    Ref<MoxCommonContextDispatcher> _bus;
    QHash<QString, Entry> _entries;
};

class MoxCommonContext {
public:
    MoxCommonContext() = delete;

    static ApplicationModel* model();
    static platform::sdk::SDKContext* sdkContext();
    static component::ISleepableDispatcher* dispatcher();

    // True also when the sleeping bus holds the event.
    static bool dispatch(const Event& event) { return dispatcher()->dispatchEvent(event); }

    // The context owns the object until another replaces it.
    static void inject(const QString& key, Ref<Object> object) { model()->setObject(key, std::move(object)); }
    static void injectValue(const QString& key, Value value) { model()->setValue(key, std::move(value)); }

    // Null when the key holds nothing, or something that is no T.
    template <class T>
    static Ref<T> retreive(const QString& key) {
        return as<T>(model()->object(key));
    }
    static Value retreiveValue(const QString& key) { return model()->value(key); }

    static bool isInjected(const QString& key) { return model()->object(key) || !model()->value(key).isNothing(); }
};

}  // namespace tidewheel::moxcommon
