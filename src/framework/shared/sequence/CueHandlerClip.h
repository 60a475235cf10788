#pragma once

// An animated clip that, while it plays, takes the frame events on its list away from the clip and sends them itself.

#include "framework/shared/sequence/AnimatedClip.h"

#include <QStringList>

namespace tidewheel::games::shared {

class CueEvent : public EventKind<CueEvent> {
public:
    static constexpr auto READY = "READY";
    static constexpr auto END = "END";
    static constexpr auto LOOP_START = "LOOP_START";
    static constexpr auto LOOP_END = "LOOP_END";
    static constexpr auto SPEAK_LOOP_START = "SPEAK_LOOP_START";
    static constexpr auto SPEAK_LOOP_NEW_START = "SPEAK_LOOP_NEW_START";
    static constexpr auto SPEAK_LOOP_END = "SPEAK_LOOP_END";

    using EventKind::EventKind;
};

class CueHandlerClip : public AnimatedClip {
public:
    explicit CueHandlerClip(Clip* clip, Frame startingFrame = {}, QString cueName = {})
        : AnimatedClip(clip, std::move(startingFrame)), _cueName(std::move(cueName)) {}

    // Tells a screen which item of a sequence raised a cue.
    const QString& cueName() const { return _cueName; }

    // Heard from the next time that the listeners are added.
    void addCue(const QString& name) { _cues.append(name); }
    void addListeners();
    void removeListeners();
    void deleteCues();

    void execute() override;
    void play() override;
    void stop() override;
    void playFrom(const Frame& frame) override;
    void stopAt(const Frame& frame) override;
    void pause() override;
    void resume() override;
    void destroy() override;

protected:
    virtual void onCue(const Event& event);

private:
    QStringList _cues{CueEvent::READY, CueEvent::END, CueEvent::LOOP_START, CueEvent::LOOP_END};
    QString _cueName;
    bool _isListening = false;
};

}  // namespace tidewheel::games::shared
