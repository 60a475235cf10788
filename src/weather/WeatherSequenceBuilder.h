#pragma once

// The base of the three games' voice builders. Every sequence is spoken by the clip that it is given.

#include "framework/shared/sequence/Sequence.h"
#include "stage/sound/Sound.h"

namespace tidewheel::games::zumi::weather {

class WeatherSequenceBuilder : public Object {
public:
    using Sequence = shared::Sequence;

    static constexpr auto CUE = "CUE_1";

    virtual Ref<Sequence> getIntroSequence(Clip*) { return make<Sequence>(); }
    virtual Ref<Sequence> getEndOfLevelSequence(Clip*) { return make<Sequence>(); }
    // These two say the next voice of their list, and begin again after the last.
    virtual Ref<Sequence> getNextRoundSequence(Clip* clip) { return sayInTurn(clip, _nextRoundKeys); }
    virtual Ref<Sequence> getEndOfRoundSequence(Clip* clip) { return sayInTurn(clip, _endOfRoundKeys); }

protected:
    struct Line {
        QString voice;
        QString cueName = {};  // with one, the sequence sends CUE while the line is spoken
    };

    // Reports a voice that is not loaded.
    static Ref<Sound> retreiveAsset(const QString& id);
    static Ref<Sequence> say(Clip* clip, const std::vector<Line>& lines);
    static Ref<Sequence> sayOne(Clip* clip, const QString& voice) { return say(clip, {Line{voice}}); }
    // Says the first voice, and moves it to the end.
    static Ref<Sequence> sayInTurn(Clip* clip, QStringList& voices);

    QStringList _endOfRoundKeys;
    QStringList _nextRoundKeys;
};

}  // namespace tidewheel::games::zumi::weather
