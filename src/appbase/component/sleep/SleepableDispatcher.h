#pragma once

// An event dispatcher that holds back its events while it sleeps and replays them, in order, when it wakes.

#include "appbase/component/IDisposable.h"
#include "appbase/component/sleep/Sleepable.h"
#include "core/core/EventDispatcher.h"

#include <QStringList>

#include <deque>
#include <optional>

namespace tidewheel::component {

class SleepableDispatcher : public virtual EventDispatcher, public Sleepable, public virtual IDisposable {
public:
    // `exclusions` are the event types that are delivered even while asleep.
    explicit SleepableDispatcher(std::optional<QStringList> exclusions = {}) : _exclusions(std::move(exclusions)) {}

    // True for an event that is held.
    bool dispatchEvent(const Event& event) override;
    void wakeup() override;
    // Drops the children and the held events, and leaves the dispatcher awake.
    void dispose() override;

    QStringList exclusionsToAlwaysDispatch() const;
    // None brings the default list back.
    void setExclusionsToAlwaysDispatch(std::optional<QStringList> types) { _exclusions = std::move(types); }
    void addExclusionToAlwaysDispatch(const QString& type) { addExclusionsToAlwaysDispatch({type}); }
    void removeExclusionToAlwaysDispatch(const QString& type) { removeExclusionsToAlwaysDispatch({type}); }
    void addExclusionsToAlwaysDispatch(const QStringList& types);
    void removeExclusionsToAlwaysDispatch(const QStringList& types);
    bool haseEclusionToAlwaysDispatch(const QString& type) const { return exclusionsToAlwaysDispatch().contains(type); }

protected:
    virtual QStringList createDefaultExclusions() const { return {}; }

private:
    void dispatchAllPendingEvents();

    std::optional<QStringList> _exclusions;
    std::deque<std::shared_ptr<Event>> _pendingEvents;
};

using ISleepableDispatcher = SleepableDispatcher;

}  // namespace tidewheel::component
