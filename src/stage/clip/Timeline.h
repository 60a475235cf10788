#pragma once

// Keeps a clip's children as its symbol has them on a given frame, while leaving alone whatever code has changed.

#include "core/core/Object.h"
#include "stage/clip/Symbol.h"

#include <cstdint>

namespace tidewheel::inline runtime {

class DisplayObject;
class Sprite;

class Timeline {
public:
    // The clip owns the timeline, and the symbol outlives both.
    Timeline(Sprite& clip, const Symbol& symbol, QPointF pivot);

    void show(int frame);

private:
    // What a track last gave its property. Finding another value there means that code has taken it over.
    struct TrackState {
        std::optional<double> written;
        bool takenOver = false;
        std::optional<double> rest;
        // Where the track's path last led, in the shape of the tree that DisplayObject::treeShape() then gave.
        Weak<DisplayObject> target;
        std::uint64_t targetShape = 0;
    };

    // The present instance of one of the symbol's parts.
    struct Slot {
        Ref<DisplayObject> object;
        std::vector<TrackState> tracks;
        bool removedByCode = false;
    };

    Sprite* holderOf(const SymbolPart& part) const;
    QPointF originOf(const SymbolPart& part) const;
    void place(std::size_t index);
    void withdraw(std::size_t index);
    void follow(std::size_t index, int frame);
    static Ref<DisplayObject> targetOf(DisplayObject& object, const Track& track, TrackState& state);
    std::optional<double> valueOf(const SymbolPart& part, const Track& track, int frame, double rest) const;

    Sprite& _clip;
    const Symbol& _symbol;
    QPointF _origin;
    std::vector<Slot> _slots;
    bool _outlined = false;
};

}  // namespace tidewheel::inline runtime
