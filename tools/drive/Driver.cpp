/*
 * Plays an application from code, as a user would, while recording the sounds it starts and the
 * addresses it wants to open. Targets are given as paths; findAll walks them down the stage,
 * touchablePoint picks a spot where a press really lands, and reach waits until such a spot holds
 * still. The pointer and key methods then send input to the stage and let time pass on the
 * driver's clock. tree and screen show the present state in words and as a picture.
 */
#include "drive/Driver.h"

#include "core/core/Error.h"
#include "core/core/FrameTicker.h"
#include "core/system/NativeApplication.h"
#include "core/system/UrlOpener.h"
#include "stage/sound/Mixer.h"

#include <QRegularExpression>

#include <cxxabi.h>

namespace tidewheel {
namespace {

constexpr double TAP_DURATION = 90;
constexpr int DRAG_STEPS = 6;

using Objects = std::vector<Ref<DisplayObject>>;

// A fully transparent object still counts if it takes the mouse, since such objects serve as touch
// areas.
bool shows(const DisplayObject& object) {
    return object.visible() && (object.alpha() > 0 || object.mouseEnabled());
}

// A step is a name or class, a "quoted" piece of a text, or both, as in bar"50%".
bool matches(const DisplayObject& object, const QString& step) {
    // Without a quote the index is -1, and left then returns the whole step as the name. For
    // bar"50%" the name is bar, and the quotes are cut from the rest to leave 50%.
    const qsizetype quote = step.indexOf('"');
    const QString who = step.left(quote);
    if (!who.isEmpty() && object.name() != who && Driver::classOf(object) != who)
        return false;
    return quote < 0 || object.displayText().contains(step.sliced(quote + 1).chopped(1));
}

void collect(const DisplayObject& parent, const QString& step, Objects& found) {
    for (const Ref<DisplayObject>& child : parent.children()) {
        if (!shows(*child))
            continue;
        // A step matches at any depth, so parents that lie inside each other reach the same child
        // twice; the search in found keeps it single.
        if (matches(*child, step) && std::find(found.begin(), found.end(), child) == found.end())
            found.push_back(child);
        collect(*child, step, found);
    }
}

void describe(const DisplayObject& parent, int depth, QStringList& lines) {
    for (const Ref<DisplayObject>& child : parent.children()) {
        if (!shows(*child))
            continue;
        static const QStringList PLAIN{"Bitmap", "Clip", "Group", "Shape", "Sprite", "VectorShape"};
        const QString text = child->displayText();
        const bool isTelling = !child->name().isEmpty() || !text.isEmpty() || !PLAIN.contains(Driver::classOf(*child));
        if (isTelling) {
            const QRect area = child->getBounds(child->stage()).toRect();
            lines.append(QString(depth, ' ') + (child->name() + " <" + Driver::classOf(*child) + '>').trimmed() +
                         QString::asprintf(" %d,%d %dx%d", area.x(), area.y(), area.width(), area.height()) +
                         (text.isEmpty() ? "" : " \"" + text + '"'));
        }
        // A child without a line of its own adds no indent: isTelling counts as 0 or 1, so its
        // children move up to its depth.
        describe(*child, depth + isTelling, lines);
    }
}

// A press on a caption or a picture is aimed at the control around it. One that is aimed at something as large as a
// screen only means that input is switched off.
bool landsOn(DisplayObject& object, DisplayObject& hit) {
    if (object.contains(&hit))
        return true;
    const QSizeF size = hit.getBounds(hit.stage()).size();
    const QSizeF screen = hit.stage()->stageSize();
    // The limit is a third of the stage by area. On a stage of 900 by 600 that is 180000, so a 300
    // by 200 button around the object passes and a cover over the full stage does not.
    return hit.contains(&object) && size.width() * size.height() < screen.width() * screen.height() / 3;
}

// A control that is switched off takes input neither itself nor through its parts, and neither do its parts.
bool isSwitchedOff(const DisplayObject& object) {
    for (const DisplayObject* step = &object; step; step = step->parent()) {
        const auto* container = dynamic_cast<const DisplayObjectContainer*>(step);
        // Both switches must be off. With one still on, either the container or its parts can take
        // input.
        if (container && !container->mouseEnabled() && !container->mouseChildren())
            return true;
    }
    return false;
}

}  // namespace

class Driver::Opener : public UrlOpener {
public:
    // Addresses are only noted, so a run does not leave the application for a browser.
    void open(const QString& address) override { opened.append(address); }
    bool canOpen(const QString&) const override { return false; }

    QStringList opened;
};

Driver::Driver(VirtualClock& clock, const LaunchOptions& options, const ApplicationStarter& start, QSize pixels)
    : _clock(&clock), _opener(make<Opener>()), _stage(&Stage::instance()) {
    // The opener and the listeners are set before launch, so that sounds and requests made while
    // the application starts are recorded too. The view size must also be known by then.
    World::set<UrlOpener>(_opener);
    Mixer::instance().started().add(this, [this](const Ref<SoundChannel>& channel) { _heard.append(channel->url()); });
    NativeApplication::instance().quitRequested.add(this, [this] { _hasQuit = true; });
    _stage->setViewSize(pixels.isEmpty() ? options.screenSize() : pixels);
    launch(*_stage, options, start);
}

QString Driver::classOf(const DisplayObject& object) {
    static QHash<const char*, QString> names;
    QString& name = names[typeid(object).name()];
    if (name.isEmpty()) {
        // The demangler allocates its result with malloc, so it has to be released with free.
        const std::unique_ptr<char, decltype(&std::free)> full(
            abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, nullptr), std::free);
        // Template arguments are cut off first, because they may hold :: themselves: a::Box<b::C>
        // becomes a::Box and then Box.
        name = QString(full.get()).section('<', 0, 0).section("::", -1);
    }
    return name;
}

void Driver::waitUntil(const QString& what, const std::function<bool()>& condition, double limit) {
    // The condition is tested before the time, so one that already holds returns without a wait,
    // and it gets a last test when the limit is reached.
    for (const double end = Clock::now() + limit; !condition(); wait(FrameTicker::instance().frameDuration())) {
        if (Clock::now() >= end)
            throw Error("waited in vain for " + what);
    }
}

Objects Driver::findAll(const QString& target) const {
    // Group 1 is a name, a quoted text or both, and group 2 a number in brackets, as in
    // bar"50%"[2]. Dots part the steps but may appear inside quotes.
    static const QRegularExpression STEP(R"(((?:[^."\[]+)?(?:"[^"]*")?)(?:\[(\d+)\])?)");
    Objects found{_stage};
    for (const auto& step : STEP.globalMatch(target)) {
        // Both pieces of the first group are optional, so the pattern also matches nothing at all,
        // for instance at the end of the target.
        if (step.capturedLength(1) == 0)
            continue;
        Objects inside;
        for (const auto& parent : found)
            collect(*parent, step.captured(1), inside);
        const std::size_t chosen = step.captured(2).toUInt();
        // Numbers count from 1 in the order of the tree. A missing number reads as 0 and keeps all
        // matches; one beyond the end keeps none, which leaves the following steps nothing to
        // search.
        found = chosen == 0 ? inside : chosen <= inside.size() ? Objects{inside[chosen - 1]} : Objects();
    }
    // Later children are drawn above earlier ones, so after the reversal the candidates in front
    // tend to come first, and find returns the first.
    std::reverse(found.begin(), found.end());
    return found;
}

Ref<DisplayObject> Driver::find(const QString& target) const {
    const Objects found = findAll(target);
    return found.empty() ? nullptr : found.front();
}

std::optional<QPointF> Driver::touchablePoint(DisplayObject& object) const {
    // Only the part inside the stage can be touched, so an object that has moved out entirely has
    // an empty area.
    const QRectF area = object.getBounds(_stage) & QRectF({}, _stage->stageSize());
    if (area.isEmpty() || isSwitchedOff(object))
        return std::nullopt;
    // From the middle outwards.
    static constexpr double PLACES[] = {0.5, 0.4, 0.6, 0.28, 0.72, 0.16, 0.84, 0.06, 0.94};
    for (const double down : PLACES) {
        for (const double across : PLACES) {
            const QPointF point = area.topLeft() + QPointF(area.width() * across, area.height() * down);
            // The stage is asked what a press would hit at this point, so an object under a cover
            // is tried at up to 81 places before it counts as out of reach.
            if (landsOn(object, *_stage->targetAt(point)))
                return point;
        }
    }
    return std::nullopt;
}

QPointF Driver::reach(const QString& target) {
    std::optional<QPointF> point;
    waitUntil(target + " to be touchable", [&] {
        const auto before = std::exchange(point, std::nullopt);
        for (const auto& candidate : findAll(target)) {
            if ((point = touchablePoint(*candidate)))
                break;
        }
        // The point must be found in two checks in a row, less than 3 apart, so at least one frame
        // passes and an object that is still sliding is not pressed too early.
        return point && before && (*point - *before).manhattanLength() < 3;
    });
    // There is a point here, since waitUntil returns only when the condition holds and throws
    // otherwise.
    return *point;
}

void Driver::press(QPointF point) {
    _stage->pointerPress(point);
    wait(0);
}

void Driver::move(QPointF point) {
    _stage->pointerMove(point);
    wait(0);
}

void Driver::release(QPointF point) {
    _stage->pointerRelease(point);
    wait(0);
}

void Driver::tap(QPointF point) {
    press(point);
    wait(TAP_DURATION);
    release(point);
    // The pause after the release keeps a following tap apart from this one; a whole tap takes 180
    // ms.
    wait(TAP_DURATION);
}

void Driver::drag(QPointF from, QPointF to) {
    press(from);
    for (int step = 1; step <= DRAG_STEPS; ++step) {
        wait(TAP_DURATION / 2);
        // The moves are spread evenly, and the last lands exactly on the goal: from 0 to 60 they
        // go to 10, 20 and so on up to 60. With the rest before the release, a drag takes 6 times
        // 45 plus 90, or 360 ms.
        move(from + (to - from) * step / DRAG_STEPS);
    }
    wait(TAP_DURATION);
    release(to);
}

void Driver::type(const QString& text) {
    for (const QChar character : text) {
        // Qt's key codes for letters are those of the capitals, so the code is raised while the
        // character itself keeps its case.
        _stage->keyDown(character.toUpper().unicode(), character);
        _stage->keyUp(character.toUpper().unicode());
    }
    wait(TAP_DURATION);
}

void Driver::key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    _stage->keyDown(key, {}, modifiers);
    _stage->keyUp(key, modifiers);
    wait(TAP_DURATION);
}

const QImage& Driver::screen() {
    // The picture is drawn anew at each call, as it would otherwise show the state of an earlier
    // rendering.
    _stage->render();
    return _stage->picture();
}

QString Driver::tree() const {
    QStringList lines;
    describe(*_stage, 0, lines);
    return lines.join('\n');
}

QStringList Driver::takeOpened() {
    // The list is handed over and left empty, so an address is reported by one call only.
    return std::exchange(_opener->opened, {});
}

}  // namespace tidewheel
