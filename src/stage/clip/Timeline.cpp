/*
 * Brings the children of a clip into line with its symbol, one frame at a time. show goes through
 * the parts in order, makes or removes their objects, and lets their tracks set properties. A
 * track remembers what it last left in its property, so a value changed by code ends the track's
 * hold on it. Parts and slots share their indices, so the symbol's parts must stay as they were
 * when the timeline was made.
 */
#include "stage/clip/Timeline.h"

#include "stage/clip/Clip.h"
#include "stage/clip/PartMaker.h"

namespace tidewheel::inline runtime {
namespace {

using Property = Track::Property;

double read(const DisplayObject& object, Property property) {
    switch (property) {
    case Property::X:
    case Property::OffsetX:
        return object.x();
    case Property::Y:
    case Property::OffsetY:
        return object.y();
    case Property::Rotation:
        return object.rotation();
    case Property::ScaleX:
        return object.scaleX();
    case Property::ScaleY:
        return object.scaleY();
    case Property::Alpha:
        return object.alpha();
    case Property::Visible:
        return object.visible();
    case Property::Pose:
        break;
    }
    const auto* clip = dynamic_cast<const Clip*>(&object);
    return clip ? clip->currentFrame() : 0;
}

void write(DisplayObject& object, Property property, double value) {
    switch (property) {
    case Property::X:
    case Property::OffsetX:
        return object.setX(value);
    case Property::Y:
    case Property::OffsetY:
        return object.setY(value);
    case Property::Rotation:
        return object.setRotation(value);
    case Property::ScaleX:
        return object.setScaleX(value);
    case Property::ScaleY:
        return object.setScaleY(value);
    case Property::Alpha:
        return object.setAlpha(value);
    case Property::Visible:
        return object.setVisible(value != 0);
    case Property::Pose:
        return;
    }
}

void pose(DisplayObject& object, const Frame& frame) {
    auto* clip = dynamic_cast<Clip*>(&object);
    if (!clip)
        return;
    const bool isThere =
        frame.isLabel() ? clip->currentFrameLabel() == frame.label() : clip->currentFrame() == frame.number();
    // A clip that already rests on the frame is left alone; one that is only passing through it
    // still has to be stopped.
    if (!isThere || clip->isPlaying())
        clip->gotoAndStop(frame);
}

const Track* sibling(const SymbolPart& part, const Track& track, Property property) {
    const auto found = std::find_if(part.tracks.begin(), part.tracks.end(), [&](const Track& each) {
        return each.property == property && each.path == track.path;
    });
    return found == part.tracks.end() ? nullptr : &*found;
}

bool isOffset(Property property) {
    return property == Property::OffsetX || property == Property::OffsetY;
}

}  // namespace

Timeline::Timeline(Sprite& clip, const Symbol& symbol, QPointF pivot)
    : _clip(clip), _symbol(symbol), _origin(symbol.origin + pivot), _slots(symbol.parts.size()) {}

void Timeline::show(int frame) {
    if (!std::exchange(_outlined, true))
        applyOutline(_clip, _symbol.outline, _origin);
    // Groups come before their contents, so by the time a part asks for its holder, the group's
    // object for this frame is settled.
    for (std::size_t index = 0; index < _slots.size(); ++index) {
        const SymbolPart& part = _symbol.parts[index];
        const bool wanted = part.existsOn(frame) && holderOf(part) && !_slots[index].removedByCode;
        if (wanted && !_slots[index].object)
            place(index);
        else if (!wanted && _slots[index].object)
            withdraw(index);
        if (wanted)
            follow(index, frame);
    }
}

Sprite* Timeline::holderOf(const SymbolPart& part) const {
    return part.group ? static_cast<Sprite*>(_slots[*part.group].object.get()) : &_clip;
}

// The point of the symbol's coordinates that is 0,0 in the part's holder.
QPointF Timeline::originOf(const SymbolPart& part) const {
    return part.group ? _symbol.parts[*part.group].pivot : _origin;
}

void Timeline::place(std::size_t index) {
    const SymbolPart& part = _symbol.parts[index];
    Sprite* const holder = holderOf(part);
    const Ref<DisplayObject> object = makePart(part, originOf(part));
    _slots[index] = {object, std::vector<TrackState>(part.tracks.size())};

    // Just above the nearest part that lies behind it.
    int depth = 0;
    // Searches backwards among the placed parts of the same holder. If the nearest sits at child
    // index 2, the new object goes to 3; if there is none, it goes to 0, beneath whatever code
    // added.
    for (std::size_t behind = index; behind-- > 0 && depth == 0;) {
        if (const auto& other = _slots[behind].object; other && other->parent() == holder)
            depth = holder->getChildIndex(other) + 1;
    }
    holder->addChildAt(object, depth);
}

void Timeline::withdraw(std::size_t index) {
    const Ref<DisplayObject> object = std::exchange(_slots[index].object, nullptr);
    Sprite* const holder = holderOf(_symbol.parts[index]);
    // The group was withdrawn earlier in the same pass, with this object inside it. Clearing the
    // slot is enough: a new object is made once group and part are wanted again.
    if (!holder)
        return;
    // An object that is no longer in its holder was moved or removed by code. The flag then keeps
    // show from placing the part again.
    if (object->parent() == holder)
        holder->removeChild(object);
    else
        _slots[index].removedByCode = true;
}

void Timeline::follow(std::size_t index, int frame) {
    const SymbolPart& part = _symbol.parts[index];
    const Ref<DisplayObject> object = _slots[index].object;
    for (std::size_t number = 0; number < part.tracks.size() && _slots[index].object == object; ++number) {
        const Track& track = part.tracks[number];
        TrackState& state = _slots[index].tracks[number];
        const Ref<DisplayObject> target = targetOf(*object, track, state);
        if (!target)
            continue;

        const double present = read(*target, track.property);
        // Once set, this stays set until the part is placed anew. Before the first write there is
        // nothing to compare, so a track begins in control.
        state.takenOver |= state.written && *state.written != present;
        if (state.takenOver)
            continue;
        if (track.property == Property::Pose) {
            pose(*target, track.keyAt(frame).pose);
        } else if (const auto value = valueOf(part, track, frame, state.rest.value_or(present))) {
            // The first value found stays the base of an offset. With a rest of 40, dx 5 gives 45
            // and then dx 8 gives 48, not 53.
            state.rest = state.rest.value_or(present);
            write(*target, track.property, *value);
        } else {
            continue;
        }
        // Read back and not copied from the value, since a property may keep it in another form,
        // as visible turns 3 into 1. The next comparison would otherwise mistake that for a change
        // by code.
        state.written = read(*target, track.property);
    }
}

// A path is looked up by name through the whole clip, which would cost more than the rest of the frame's work, so
// what it led to is kept until the tree takes another shape.
Ref<DisplayObject> Timeline::targetOf(DisplayObject& object, const Track& track, TrackState& state) {
    if (track.path.isEmpty())
        return &object;
    if (state.targetShape != DisplayObject::treeShape()) {
        const auto* outer = dynamic_cast<Clip*>(&object);
        state.target = outer ? outer->find<DisplayObject>(track.path) : nullptr;
        state.targetShape = DisplayObject::treeShape();
    }
    return state.target.lock();
}

// None for an offset that the position's own track has already added. `rest` is where an offset counts from.
std::optional<double> Timeline::valueOf(const SymbolPart& part, const Track& track, int frame, double rest) const {
    const double value = track.valueAt(frame);
    const bool horizontal = track.property == Property::X || track.property == Property::OffsetX;
    // Both tracks act on the same coordinate. If each wrote it, each would find the other's value
    // there and count the property as taken over.
    if (isOffset(track.property))
        return sibling(part, track, horizontal ? Property::X : Property::Y) ? std::nullopt
                                                                            : std::optional(rest + value);
    if (track.property != Property::X && track.property != Property::Y)
        return value;

    const Track* offset = sibling(part, track, horizontal ? Property::OffsetX : Property::OffsetY);
    const QPointF origin = track.path.isEmpty() ? originOf(part) : QPointF();
    // With an x key of 100, an origin of 30 and a dx of 5, the part goes to 75. For a track with a
    // path the origin is 0, so the result there is 105.
    return value - (horizontal ? origin.x() : origin.y()) + (offset ? offset->valueAt(frame) : 0);
}

}  // namespace tidewheel::inline runtime
