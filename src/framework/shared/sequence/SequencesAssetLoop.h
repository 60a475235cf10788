#pragma once

// The hints of a level, as the game's asset list gives them, taken in a circle. A hint's voices are loaded when it is
// first asked for.

#include "framework/shared/loading/GameAsset.h"
#include "framework/shared/sequence/Sequence.h"
#include "framework/shared/utils/QueueCircular.h"

namespace tidewheel::games::shared {

class BlockLoader;

// One speaking clip of a hint.
struct SequenceAsset {
    QString id;
    QString frame;
    QString event;
    GameAssets gameAssets;
};

// One hint.
struct SequenceLoading {
    QString id;
    std::vector<SequenceAsset> assetsSequence;
};

class SequencesAssetLoop : public virtual EventDispatcher, public virtual IDestroy {
public:
    static constexpr auto LOAD_COMPLETED = "LOAD_COMPLETED";
    static constexpr auto HELP = "help";
    static constexpr auto ENDROUND = "endRound";
    static constexpr int BASE_SCREEN = 0;

    // Throws Error when the level has no such loop.
    explicit SequencesAssetLoop(int level = BASE_SCREEN, const QString& loopId = HELP);

    // Prepares the current hint, and sends LOAD_COMPLETED: inside the call when its voices are already there.
    void loadAssets();
    // The prepared hint, spoken by the clip. The next hint becomes the current one.
    Ref<Sequence> getSequence(Clip* clip);
    const QString& sequenceAssetId() const { return _prepared.id; }

    void destroy() override;

private:
    void onBlockLoaded(const Event& event);

    QueueCircular<SequenceLoading> _entries;
    SequenceLoading _prepared;
    std::vector<Ref<BlockLoader>> _pendingLoads;
};

}  // namespace tidewheel::games::shared
