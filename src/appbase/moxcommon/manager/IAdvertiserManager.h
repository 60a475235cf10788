#pragma once

// Interstitial adverts, asked for by location: a view says where it is, never which advert it wants.
// Found under ContextObjects::ADVERTISER_MANAGER once start-up has chosen one.

#include "core/core/EventDispatcher.h"

namespace tidewheel::moxcommon {

struct MoxAdvertiserLocation {
    static constexpr auto HOME = "home";
    static constexpr auto GAME_MENU = "gameMenu";
    static constexpr auto BACK_TO_GAME_MENU = "backToGameMenu";
    static constexpr auto PARENT = "parent";
    static constexpr auto COLLECTION = "collection";
    static constexpr auto REWARDS = "rewards";
};

class MoxAdvertiserLocationEvent : public EventKind<MoxAdvertiserLocationEvent> {
public:
    // The advert was closed, or failed to load.
    static constexpr auto SHOW_LOCATION_COMPLETED = "showLocationCompleted";
    static constexpr auto CACHE_LOCATION_COMPLETED = "cacheLocationCompleted";
    static constexpr auto HIDE_LOCATION_COMPLETED = "hideLocationCompleted";

    MoxAdvertiserLocationEvent(QString type, QString location)
        : EventKind(std::move(type)), _location(std::move(location)) {}

    // Empty when the request had none.
    const QString& location() const { return _location; }

private:
    QString _location;
};

// Never wait for the completion events: an implementation may send none.
class IAdvertiserManager : public virtual EventDispatcher {
public:
    virtual void show(const QString& location = {}) = 0;
    virtual void hide(const QString& location = {}) = 0;
    virtual void cache(const QString& location = {}) = 0;
};

// For markets without an ad network.
class DefaultAdvertiserManager : public IAdvertiserManager {
public:
    void show(const QString& = {}) override {}
    void hide(const QString& = {}) override {}
    void cache(const QString& = {}) override {}
};

}  // namespace tidewheel::moxcommon
