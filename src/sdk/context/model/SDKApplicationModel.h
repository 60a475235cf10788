#pragma once

// The games that this application offers, each with the record of its application.

#include "sdk/context/model/SDKServiceModel.h"
#include "sdk/context/service/application/SDKPlatformApplicationService.h"

namespace tidewheel::platform::sdk {

class SDKApplicationModel : public SDKListModel<ISDKApplicationService, ISDKElementApplication> {
    using Game = ISDKElementApplication;

public:
    using SDKListModel::SDKListModel;

    bool ready() const override { return _list.isHeld(); }
    const RefList<Game>& elementsApplication() const { return _list.items(); }
    // In order of first appearance.
    RefList<ISDKApplication> applications() const {
        return distinctLinks(_list.items(), &Game::applicationId, &Game::application);
    }

    // By the game's element id, not the record's own.
    Ref<Game> getElementApplicationById(int id) const { return findFirst(_list.items(), &Game::elementId, id); }
    Ref<Game> getElementApplicationByHash(const QString& hash) const {
        return findFirst(_list.items(), &Game::hash, hash);
    }
    RefList<Game> getElementsApplicationByApplicationId(int id) const {
        return findAll(_list.items(), &Game::applicationId, id);
    }
    RefList<Game> getElementsApplicationByApplicationHash(const QString& hash) const {
        return findAll(
            _list.items(), [&](const Game& game) { return game.application() && game.application()->hash() == hash; },
            true);
    }

    Ref<ISDKApplication> getApplicationById(int id) const {
        return findFirst(applications(), &ISDKApplication::id, id);
    }
    Ref<ISDKApplication> getApplicationByHash(const QString& hash) const {
        return findFirst(applications(), &ISDKApplication::hash, hash);
    }
    Ref<ISDKApplication> getApplicationByElementApplicationId(int id) const {
        return applicationOf(getElementApplicationById(id));
    }
    Ref<ISDKApplication> getApplicationByElementApplicationHash(const QString& hash) const {
        return applicationOf(getElementApplicationByHash(hash));
    }

protected:
    void request() override {
        follow(SDKApplicationGetServiceEvent::APPLICATION_GET_COMPLETED, &SDKApplicationModel::onGames, AHEAD);
        service().get();
    }

private:
    static Ref<ISDKApplication> applicationOf(const Game* game) { return game ? game->application() : nullptr; }
    void onGames(const SDKApplicationGetServiceEvent& event) { replaceWith(event.elementsApplication()); }
};

using ISDKApplicationModel = SDKApplicationModel;

}  // namespace tidewheel::platform::sdk
