/*
 * Turns a symbol's frame, span and track lines into the labels, actions, spans and keys that the
 * player reads. Labels are stored at once, while steps that may name a later label are queued with
 * a copy of their statement, so that a late error still points to its line. finish runs that queue
 * and must come after the last line has been read. The symbol's own frame numbers pass through
 * frameNumber, which also lengthens the symbol as needed.
 */
#include "stage/clip/TimelineParser.h"

#include <algorithm>

namespace tidewheel::inline runtime {
namespace {

constexpr int MAX_FRAMES = 5000;

using Property = Track::Property;
using Ease = Track::Ease;

// The order in a list is that of the written values: `at 1:10,20` gives 10 to X and 20 to Y.
const std::map<QString, std::vector<Property>> PROPERTIES{
    {"at", {Property::X, Property::Y}},
    {"x", {Property::X}},
    {"y", {Property::Y}},
    {"dx", {Property::OffsetX}},
    {"dy", {Property::OffsetY}},
    {"rot", {Property::Rotation}},
    {"scale", {Property::ScaleX, Property::ScaleY}},
    {"sx", {Property::ScaleX}},
    {"sy", {Property::ScaleY}},
    {"alpha", {Property::Alpha}},
    {"visible", {Property::Visible}},
    {"pose", {Property::Pose}},
};

Ease toEase(const Statement& statement, const QString& name) {
    static const std::map<QString, Ease> EASES{
        {"sine", Ease::Sine},       {"linear", Ease::Linear}, {"in", Ease::In},
        {"out", Ease::Out},         {"back", Ease::Back},     {"backIn", Ease::BackIn},
        {"elastic", Ease::Elastic}, {"bounce", Ease::Bounce}, {"step", Ease::Step},
    };
    const auto found = EASES.find(name);
    if (found == EASES.end()) {
        statement.fail("unknown ease '" + name + "'");
    }
    return found->second;
}

Frame toFrame(const QString& text) {
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    return isNumber ? Frame(number) : Frame(text);
}

// Expects sorted keys. The first key is not copied, because its copy would fall on the last one's
// frame. Keys on 1, 5 and 9 have a period of 8, so 5 and 9 return on 13 and 17; the next would be
// 21, which a last frame of 20 rules out. Keys that all lie on one frame have no period and stay
// as they are.
void repeatKeys(std::vector<Track::Key>& keys, int last) {
    const size_t count = keys.size();
    const int period = keys.back().frame - keys.front().frame;
    for (size_t index = count; period > 0; ++index) {
        Track::Key key = keys[index - count + 1];
        key.frame += period;
        if (key.frame > last) {
            return;
        }
        keys.push_back(key);
    }
}

}  // namespace

bool TimelineParser::isProperty(const QString& word) {
    return PROPERTIES.contains(word);
}

Frame TimelineParser::foreignFrame(Statement& statement) {
    return toFrame(statement.word("a frame"));
}

void TimelineParser::readLength(Statement& statement) {
    frameNumber(statement, statement.word("a number of frames"));
    // Set only now, since the number itself is still checked against MAX_FRAMES. From here on a
    // frame past the length is an error and no longer makes the symbol longer.
    _hasFixedLength = true;
}

// Takes a number, a label, or either with an offset: if open is on frame 10, open+5 is 15.
int TimelineParser::frameNumber(const Statement& statement, const QString& text) {
    const Frame base = toFrame(text.section('+', 0, 0));
    const std::optional<int> start = base.isLabel() ? _symbol.frameOf(base.label()) : base.number();
    if (!start) {
        statement.fail(_symbol.name + " has no label '" + base.label() + "'");
    }
    const double frame = *start + (text.contains('+') ? statement.toNumbers({text.section('+', 1)}, 1, 1).front() : 0);
    const int last = _hasFixedLength ? _symbol.length : MAX_FRAMES;
    // Checked as a double, before the cast, so that a large offset cannot overflow.
    if (frame < 1 || frame > last) {
        statement.fail(QString("frame %1 is not between 1 and %2").arg(text).arg(last));
    }
    _symbol.length = std::max(_symbol.length, static_cast<int>(frame));
    return static_cast<int>(frame);
}

void TimelineParser::addLabel(const Statement& statement, const QString& label, int frame) {
    if (_symbol.frameOf(label)) {
        statement.fail("the label '" + label + "' is used twice");
    }
    // Keeps the labels sorted by frame, which span relies on; labels on one frame stay in the
    // order written.
    const auto later = std::find_if(_symbol.labels.begin(), _symbol.labels.end(),
                                    [=](const FrameLabel& each) { return each.frame > frame; });
    _symbol.labels.insert(later, {label, frame});
}

int TimelineParser::addState(const Statement& statement, const QString& label) {
    const int frame = frameNumber(statement, QString::number(++_symbol.stateCount));
    addLabel(statement, label, frame);
    // A default action stops the clip itself, so each state holds still.
    _symbol.actions[frame].emplace_back();
    return frame;
}

void TimelineParser::readFrame(Statement& statement) {
    const int frame = frameNumber(statement, statement.word("a frame"));
    while (!statement.atEnd() && !statement.accept(":")) {
        addLabel(statement, statement.word("a label"), frame);
    }
    while (!statement.atEnd()) {
        readAction(statement, frame);
        if (!statement.accept(",")) {
            statement.expectEnd();
        }
    }
}

void TimelineParser::readAction(Statement& statement, int frame) {
    FrameAction action;
    if (statement.accept("emit")) {
        action.kind = FrameAction::Kind::Emit;
        action.event = statement.word("an event's name");
    } else if (statement.accept("random")) {
        action.kind = FrameAction::Kind::Random;
        action.path = statement.word("a child");
    } else {
        action.path = statement.accept("tell") ? statement.word("a child") : QString();
        const QString verb = statement.word("an action");
        if (verb != "stop" && verb != "play") {
            statement.fail("unknown action '" + verb + "'");
        }
        action.kind = verb == "stop" ? FrameAction::Kind::Stop : FrameAction::Kind::Play;
        if (!statement.atEnd() && statement.peek() != ",") {
            action.frame = foreignFrame(statement);
        }
    }

    const size_t index = _symbol.actions[frame].size();
    _symbol.actions[frame].push_back(action);
    // The index stands in for a reference, which later actions on the frame could invalidate. A
    // frame told to a child belongs to another symbol, so only the child's name is checked; the
    // clip's own is turned from a label into a number.
    _pending.emplace_back([=, this] {
        if (!action.path.isEmpty()) {
            checkChild(statement, action.path);
        } else if (!action.frame.isNull()) {
            const QString target =
                action.frame.isLabel() ? action.frame.label() : QString::number(action.frame.number());
            _symbol.actions[frame][index].frame = frameNumber(statement, target);
        }
    });
}

void TimelineParser::checkChild(const Statement& statement, const QString& path) const {
    const QString name = path.section('.', 0, 0);
    if (std::none_of(_symbol.parts.begin(), _symbol.parts.end(),
                     [&](const SymbolPart& part) { return part.name == name; })) {
        statement.fail(_symbol.name + " has no child '" + name + "'");
    }
}

void TimelineParser::readSpans(Statement& statement, size_t part) {
    const QStringList texts = statement.list("frames");
    _pending.emplace_back([=, this] {
        for (const QString& text : texts) {
            _symbol.parts[part].spans.push_back(span(statement, text));
        }
    });
}

// A label covers the frames up to the next label's: with open on 1 and shut on 10, open means 1 to
// 9, and shut runs to the symbol's end. Labels are tried first, so one with a hyphen is not cut
// up. A single number such as 5 gives 5 to 5.
SymbolPart::Span TimelineParser::span(const Statement& statement, const QString& text) {
    if (const std::optional<int> first = _symbol.frameOf(text)) {
        const auto next = std::find_if(_symbol.labels.begin(), _symbol.labels.end(),
                                       [&](const FrameLabel& each) { return each.frame > *first; });
        return {*first, next == _symbol.labels.end() ? _symbol.length : next->frame - 1};
    }
    return {frameNumber(statement, text.section('-', 0, 0)), frameNumber(statement, text.section('-', -1))};
}

// The next word must be one that isProperty accepts, as the queued steps look it up with at().
void TimelineParser::readTrack(Statement& statement, size_t part, const QString& path) {
    WrittenTrack track{statement, part, path, statement.word("a property")};
    while (statement.peek(1) == ":") {
        WrittenKey& key = track.keys.emplace_back();
        key.frame = statement.word("a frame");
        statement.accept(":");
        key.values = statement.list("a value");
        // The ease is glued to the last value: in 12:10,20~out the values are 10 and 20, and the
        // ease is out.
        if (QString& last = key.values.back(); last.contains('~')) {
            key.ease = toEase(statement, last.section('~', 1));
            last = last.section('~', 0, 0);
        }
    }
    if (track.keys.empty()) {
        statement.fail("expected keys such as 1:0 12:45");
    }
    while (!statement.atEnd()) {
        if (statement.accept("ease")) {
            track.ease = toEase(statement, statement.word("an ease"));
        } else if (statement.accept("repeat")) {
            track.repeatUntil = statement.atEnd() || statement.peek() == "ease" ? QString() : statement.word("a frame");
        } else {
            // This throws whenever it is reached, as the loop has not come to the end of the line.
            statement.expectEnd();
        }
    }
    _pending.emplace_back([track, this] { addTrack(track); });
}

std::vector<Track::Key> TimelineParser::keys(const WrittenTrack& written, size_t column) {
    const int columns = static_cast<int>(PROPERTIES.at(written.property).size());
    std::vector<Track::Key> keys;
    for (const WrittenKey& text : written.keys) {
        Track::Key& key = keys.emplace_back();
        key.frame = frameNumber(written.statement, text.frame);
        // Visibility must step, because a value between 0 and 1 would count as shown.
        key.ease = written.property == "visible" ? Ease::Step : text.ease.value_or(written.ease);
        if (written.property == "pose") {
            key.pose = toFrame(text.values.front());
        } else {
            const auto values = written.statement.toNumbers(text.values, written.property == "at" ? 2 : 1, columns);
            // A single value of scale serves both axes: column 1 falls back to index 0.
            key.value = values[std::min(column, values.size() - 1)];
        }
    }
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
    if (written.repeatUntil) {
        repeatKeys(keys, written.repeatUntil->isEmpty() ? _symbol.length
                                                        : frameNumber(written.statement, *written.repeatUntil));
    }
    return keys;
}

void TimelineParser::addTrack(const WrittenTrack& written) {
    std::vector<Track>& tracks = _symbol.parts[written.part].tracks;
    size_t column = 0;
    for (const Property property : PROPERTIES.at(written.property)) {
        auto track = std::find_if(tracks.begin(), tracks.end(), [&](const Track& each) {
            return each.property == property && each.path == written.path;
        });
        if (track == tracks.end()) {
            track = tracks.insert(track, {property, written.path, {}});
        }
        const std::vector<Track::Key> added = keys(written, column++);
        const auto firstAdded = track->keys.insert(track->keys.end(), added.begin(), added.end());
        // Both halves are sorted. On a shared frame the earlier line's key stays first, so keyAt
        // picks the later line's.
        std::inplace_merge(track->keys.begin(), firstAdded, track->keys.end(),
                           [](const auto& a, const auto& b) { return a.frame < b.frame; });
    }
}

void TimelineParser::finish() {
    const auto settle = [this] {
        for (const auto& step : _pending) {
            step();
        }
    };
    std::vector<SymbolPart> unsettled = _symbol.parts;
    settle();
    // The first run may use a length that is still too short, as for a repeat to the end that
    // stands above a key on a later frame. Its spans and keys are dropped so that the second run
    // does not add them twice; the length stays, and actions are overwritten in place.
    _symbol.parts = std::move(unsettled);
    settle();
}

}  // namespace tidewheel::inline runtime
