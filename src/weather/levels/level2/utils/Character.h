#pragma once

// A child for one round: a model and its view on one of the scene's clips. It sends on the view's events.

#include "weather/levels/level2/utils/views/CharacterView.h"

namespace tidewheel::games::zumi::weather {

class Character : public EventDispatcher {
public:
    Character(Clip* clip, CharacterModel* model) : Character(make<CharacterView>(clip, model), model) {}

    Clip* clip() const { return _view->clip(); }
    void setReplacableItem(const QString& bodyPartId, int group = 1) { _model->setReplacableItem(bodyPartId, group); }
    void setDecoyItem(const QString& bodyPartId) { _model->setDecoyItem(bodyPartId); }
    void updateView() { _view->updateView(); }
    // The clips outlive the round: they keep what they show, but their taps no longer come here.
    void destroy() { _view->resetListeners(); }

protected:
    Character(Ref<CharacterView> view, CharacterModel* model) : _model(model), _view(std::move(view)) {
        for (const char* type : {CharacterView::ANSWER_CLICK, CharacterView::ERROR_CLICK})
            _view->addEventListener(type, this, [this](const Event& event) { dispatchEvent(event); });
    }

private:
    Ref<CharacterModel> _model;
    Ref<CharacterView> _view;
};

// The two things in the garden, which follow the rules of a child's clothes.
class BgObject : public Character {
public:
    BgObject(Clip* scene, BgObjectModel* model) : Character(make<BgObjectView>(scene, model), model) {}
};

}  // namespace tidewheel::games::zumi::weather
