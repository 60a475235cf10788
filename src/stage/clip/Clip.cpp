/*
 * Drives a clip through its symbol's frames. Playing clips listen to the shared ticker, whose
 * ticks call advance; explicit moves go through jump. Both end in enter, which sets the frame,
 * updates the timeline and then runs the frame's actions. Those actions can jump again, in this
 * clip or another, so enter can be re-entered before it returns.
 */
#include "stage/clip/Clip.h"

#include "core/core/FrameTicker.h"
#include "core/core/Random.h"
#include "stage/clip/Statement.h"
#include "stage/clip/Symbol.h"
#include "stage/clip/Timeline.h"

#include <QScopedValueRollback>

namespace tidewheel::inline runtime {
namespace {

// Frames that keep sending one another on would overflow the stack.
constexpr int DEEPEST_JUMPS = 64;

// Shared by all default-constructed clips, so that _symbol can be read without a null check. Such
// clips have no timeline.
std::shared_ptr<const Symbol> emptySymbol() {
    static Immortal<std::shared_ptr<const Symbol>> symbol(std::make_shared<Symbol>());
    return *symbol;
}

// Direct children come first, then each child's subtree in order. A match deep inside an earlier
// child therefore wins over a shallower one inside a later child.
DisplayObject* findBelow(const DisplayObjectContainer& container, const QString& name) {
    if (DisplayObject* direct = container.getChildByName(name))
        return direct;
    for (int index = 0; index < container.numChildren(); ++index) {
        const auto* inner = dynamic_cast<const DisplayObjectContainer*>(container.getChildAt(index));
        if (DisplayObject* found = inner ? findBelow(*inner, name) : nullptr)
            return found;
    }
    return nullptr;
}

}  // namespace

Clip::Clip() : _symbol(emptySymbol()) {}

Clip::Clip(std::shared_ptr<const Symbol> symbol, QPointF pivot)
    : _symbol(std::move(symbol)), _pivot(pivot), _timeline(std::make_unique<Timeline>(*this, *_symbol, pivot)) {}

Clip::~Clip() = default;

// Frame 1 is entered here, so its actions run during construction.
void Clip::onConstructed() {
    Sprite::onConstructed();
    if (_timeline)
        gotoAndPlay(1);
}

QString Clip::symbolName() const {
    return _symbol->name;
}

int Clip::totalFrames() const {
    return _symbol->length;
}

const std::vector<FrameLabel>& Clip::currentLabels() const {
    return _symbol->labels;
}

bool Clip::hasLabel(const QString& label) const {
    return _symbol->frameOf(label).has_value();
}

QString Clip::currentLabel() const {
    const auto& labels = _symbol->labels;
    // Searching from the back needs labels sorted by frame. With labels at 1 and 10, frame 5 gives
    // the first and frame 12 the second.
    const auto last =
        std::find_if(labels.rbegin(), labels.rend(), [&](const auto& label) { return label.frame <= _frame; });
    return last == labels.rend() ? QString() : last->name;
}

QString Clip::currentFrameLabel() const {
    return _symbol->frameOf(currentLabel()) == _frame ? currentLabel() : QString();
}

DisplayObject* Clip::descendant(const QString& path) const {
    const DisplayObjectContainer* container = this;
    DisplayObject* found = nullptr;
    for (const QString& name : path.split('.')) {
        // Once a name is missing, or names something that is no container while more names follow,
        // the result is null.
        found = container ? findBelow(*container, name) : nullptr;
        container = dynamic_cast<const DisplayObjectContainer*>(found);
    }
    return found;
}

void Clip::throwMissingChild(const QString& path) const {
    throw ClipError("The clip " + (symbolName().isEmpty() ? name() : symbolName()) + " has no child \"" + path + '"');
}

void Clip::setPlaying(bool playing) {
    // A clip of one frame never plays, so it takes no ticks.
    playing = playing && totalFrames() > 1;
    // Repeated calls stop here, which keeps the listener from being added twice.
    if (std::exchange(_playing, playing) == playing)
        return;
    if (playing)
        FrameTicker::instance().addEventListener(Event::ENTER_FRAME, this, &Clip::advance,
                                                 {.priority = FrameTicker::CLIPS});
    else
        FrameTicker::instance().removeEventListener(Event::ENTER_FRAME, this, &Clip::advance);
}

void Clip::jump(const Frame& frame, bool playing) {
    // The label is resolved before anything changes, so a missing one leaves the clip as it was.
    const std::optional<int> number = frame.isLabel() ? _symbol->frameOf(frame.label()) : frame.number();
    if (!number)
        throw ClipError("The clip " + symbolName() + " has no label \"" + frame.label() + '"');
    // One counter for all clips, so two clips that keep sending each other on are caught too. The
    // 65th nested jump throws, and the rollback restores the count as the calls unwind.
    static int depth = 0;
    const QScopedValueRollback nested(depth, depth + 1);
    if (depth > DEEPEST_JUMPS)
        throw ClipError("The clip " + symbolName() + " jumps without end");

    ++_jumpCount;
    // Set before entering, so that a stop action on the target frame has the last word. The other
    // way round, gotoAndPlay would play on past it.
    setPlaying(playing);
    enter(std::clamp(*number, 1, totalFrames()));
}

// Wraps from the last frame to the first: of 10 frames, 9 leads to 10 and 10 to 1.
void Clip::advance() {
    // Another clip's listener may have stopped this one earlier in the same frame.
    if (_playing)
        enter(_frame % totalFrames() + 1);
}

void Clip::enter(int frame) {
    // An action's listener may drop the last other reference to this clip.
    const Ref<Clip> self = this;
    _frame = frame;
    // The timeline goes first, so that actions look up their targets among the new frame's
    // children.
    if (_timeline)
        _timeline->show(frame);

    const auto actions = _symbol->actions.find(frame);
    if (actions == _symbol->actions.end())
        return;
    // If a frame's actions are a jump to 5 and then a stop, the jump raises the count and the stop
    // is skipped, as it belonged to the frame just left. Events and actions for other clips still
    // run. A plain play or stop does not raise the count.
    const unsigned jumpsBefore = _jumpCount;
    for (const FrameAction& action : actions->second) {
        // Whoever sent the clip elsewhere meanwhile has the last word on where it is and whether it plays.
        const bool steersThisClip = action.kind != FrameAction::Kind::Emit && action.path.isEmpty();
        if (!steersThisClip || _jumpCount == jumpsBefore)
            perform(action);
    }
}

void Clip::perform(const FrameAction& action) {
    Clip* const target = action.path.isEmpty() ? this : find(action.path);
    // A target that is not there is no error; the action is skipped.
    if (!target)
        return;
    // An action without a frame only starts or stops the target where it stands; one with a frame
    // goes through jump and so runs the new frame's actions.
    if (action.kind == FrameAction::Kind::Emit)
        dispatchEvent(Event(action.event));
    else if (action.kind == FrameAction::Kind::Random)
        target->gotoAndStop(1 + Random::below(target->totalFrames()));
    else if (action.frame.isNull())
        target->setPlaying(action.kind == FrameAction::Kind::Play);
    else
        target->jump(action.frame, action.kind == FrameAction::Kind::Play);
}

}  // namespace tidewheel::inline runtime
