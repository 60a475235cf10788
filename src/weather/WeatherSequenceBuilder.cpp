/*
 * Turns voice ids into spoken sequences: each id is looked up as a sound, wrapped in a speaking
 * clip and added in list order.
 */
#include "weather/WeatherSequenceBuilder.h"

#include "framework/cubbyhub/SDKUtils.h"
#include "framework/shared/loading/GameAssetsProxy.h"
#include "framework/shared/sequence/SpeakingClip.h"

namespace tidewheel::games::zumi::weather {

using namespace shared;

Ref<Sound> WeatherSequenceBuilder::retreiveAsset(const QString& id) {
    Ref<Sound> voice = GameAssetsProxy::getAssetSound(id);
    if (!voice)
        cubbyhub::SDKUtils::reportError("Sound asset ID : <b>" + id + "</b> is null");
    return voice;
}

Ref<Sequence> WeatherSequenceBuilder::say(Clip* clip, const std::vector<Line>& lines) {
    const auto sequence = make<Sequence>();
    for (const Line& line : lines) {
        // A line with an empty cueName is added with no cue.
        sequence->add(make<SpeakingClip>(clip, "idle", retreiveAsset(line.voice), line.cueName),
                      line.cueName.isEmpty() ? QStringList() : QStringList(CUE));
    }
    return sequence;
}

Ref<Sequence> WeatherSequenceBuilder::sayInTurn(Clip* clip, QStringList& voices) {
    if (voices.isEmpty())
        return make<Sequence>();
    // With {a, b, c} the list becomes {b, c, a} and a, now last, is spoken; the caller's list
    // keeps the place between calls.
    voices.append(voices.takeFirst());
    return sayOne(clip, voices.last());
}

}  // namespace tidewheel::games::zumi::weather
