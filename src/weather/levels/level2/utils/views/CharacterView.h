#pragma once

// Shows a model's places on the clips of the same names, and judges taps on them: a wrong item turns into the right
// one and takes no more taps; any other tap is an error.

#include "stage/clip/Clip.h"
#include "stage/display/InputEvents.h"
#include "weather/levels/level2/utils/models/CharacterModel.h"

#include <map>

namespace tidewheel::games::zumi::weather {

class CharacterView : public EventDispatcher {
public:
    static constexpr auto ANSWER_CLICK = "ANSWER_CLICK";
    static constexpr auto ERROR_CLICK = "ERROR_CLICK";

    CharacterView(Clip* clip, CharacterModel* model);

    Clip* clip() const { return _clip; }
    void updateView();
    void resetListeners();

protected:
    // The clip from which the good-answer event bubbles up.
    virtual Clip* answeredClip(Clip* /*partClip*/) const { return _clip; }

private:
    void listenTo(const QString& bodyPartId, Clip* partClip);
    void onDown(Clip* partClip);
    void onSystemManagerMouseUp();
    void onPartClick(const QString& bodyPartId, const MouseEvent& tap);

    Ref<Clip> _clip;
    Ref<CharacterModel> _model;
    std::map<QString, Ref<Clip>> _parts;
    Ref<Clip> _downPartClip;
};

// The garden's things are children of the scene itself.
class BgObjectView : public CharacterView {
public:
    BgObjectView(Clip* scene, BgObjectModel* model) : CharacterView(scene, model) {}

protected:
    Clip* answeredClip(Clip* partClip) const override { return partClip; }
};

}  // namespace tidewheel::games::zumi::weather
