/*
 * Plays the application as an erratic user would. Each act() draws one habit by weight; habits
 * that touch the screen mostly get their point from aim(), which lists what can be hit through
 * targets() and favours what is new or little tried. The memory of tries and of the last screen
 * lives across acts, so earlier choices steer later ones. Nearly every step draws from the one
 * seeded generator, so an added, removed or reordered draw changes all that follows for the same
 * seed.
 */
#include "endurance/RandomPlayer.h"

#include "core/core/Error.h"
#include "core/system/NativeApplication.h"
#include "endurance/Family.h"
#include "toolkit/controls/Button.h"
#include "weather/levels/WeatherLevel.h"

#include <QRegularExpression>

namespace tidewheel::games::zumi::weather {
namespace {

constexpr double TIME_TO_GET_BACK = 10 * 60'000;
constexpr int TRIES_TO_HIT = 3;
constexpr double NEW_SIGHT = 4;

// The shield listens only to swallow touches.
bool listens(const DisplayObject& object) {
    if (object.name() == "screenShield")
        return false;
    return object.hasEventListener(MouseEvent::CLICK) || object.hasEventListener(MouseEvent::MOUSE_DOWN) ||
           object.hasEventListener(TouchEvent::TOUCH_BEGIN);
}

bool isWayOut(const QString& path) {
    // Only the last step of a path counts, since no dot may follow the match: ".panel.closeBtn" is
    // a way out, ".closePanel.btnPlay" is not.
    static const QRegularExpression EXITS("(back|close|cancel|kidsZone|btnOk|btnDone|btnRemindMe)[^.]*$",
                                          QRegularExpression::CaseInsensitiveOption);
    return path.contains(EXITS);
}

// A button that has changed its label does something else now.
QString deedOf(const DisplayObject& object, const QString& path) {
    const auto* const button = dynamic_cast<const toolkit::Button*>(&object);
    return button ? path + ' ' + button->label() : path;
}

// Its screens and pop-ups open above the rest.
bool isInParentsArea(const QString& path) {
    static const QRegularExpression SCREENS(R"(^\.popUps\.\w+(Screen|Popup)\w*\.)");
    return path.contains(SCREENS);
}

// Walks depth first, a parent before its children, and passes over a hidden object with all that
// is below it. A nameless object adds a step, its class, only if it listens. Paths begin with a
// dot, which isInParentsArea() relies on.
void visit(const DisplayObject& parent, const QString& path,
           const std::function<void(DisplayObject&, const QString&)>& visitor) {
    for (const Ref<DisplayObject>& child : parent.children()) {
        if (!child->visible())
            continue;
        const bool isTarget = listens(*child);
        const QString step = child->name().isEmpty() && isTarget ? Driver::classOf(*child) : child->name();
        const QString below = step.isEmpty() ? path : path + '.' + step;
        if (isTarget)
            visitor(*child, below);
        visit(*child, below, visitor);
    }
}

}  // namespace

RandomPlayer::RandomPlayer(Driver* driver, quint32 seed)
    : _driver(driver), _child(make<ScriptedChild>(driver)), _chance(seed) {}

void RandomPlayer::act() {
    static constexpr std::pair<int, void (RandomPlayer::*)()> HABITS[] = {
        {40, &RandomPlayer::tap},          {6, &RandomPlayer::tapInHaste},   {10, &RandomPlayer::drag},
        {1, &RandomPlayer::holdWhileAway}, {3, &RandomPlayer::typeAnything}, {4, &RandomPlayer::pressKey},
        {8, &RandomPlayer::fillInForm},    {20, &RandomPlayer::answer},      {3, &RandomPlayer::leaveForAWhile},
        {5, &RandomPlayer::idle}};
    // The percentages must add up to 100, or some rolls would pick nothing. A roll of 43 leaves 3
    // after the first habit and -3 after the second, so it taps in haste.
    int roll = _chance.bounded(100);
    for (const auto& [percent, habit] : HABITS) {
        if ((roll -= percent) < 0) {
            (this->*habit)();
            break;
        }
    }
    _driver->wait(oneIn(3) ? _chance.bounded(100) : _chance.bounded(1500));
    if (oneIn(4))
        _driver->screen();
}

// Does nothing if the level selection is already in sight. The limit is in milliseconds of the
// application's clock and is checked between tries, not during one.
void RandomPlayer::returnToLevelSelection() {
    for (const double end = Clock::now() + TIME_TO_GET_BACK; !_child->seesLevelSelection(); _driver->wait(1000)) {
        if (Clock::now() > end)
            throw Error("no way leads back to the level selection");
        // Some screens have no way out but to be answered.
        if (!takeAWayOut() || oneIn(10))
            act();
    }
}

bool RandomPlayer::takeAWayOut() {
    auto exits = targets();
    std::erase_if(exits, [](const Target& target) { return !isWayOut(target.path); });
    if (!exits.empty())
        _driver->tap(exits[_chance.bounded(quint32(exits.size()))].point);
    return !exits.empty();
}

QPointF RandomPlayer::pointIn(const QRectF& area) {
    return {area.x() + _chance.bounded(area.width()), area.y() + _chance.bounded(area.height())};
}

QPointF RandomPlayer::anywhere() {
    return pointIn({{}, _driver->stage().stageSize()});
}

std::vector<RandomPlayer::Target> RandomPlayer::targets() {
    Stage& stage = _driver->stage();
    std::vector<Target> found;
    visit(stage, {}, [&](DisplayObject& object, const QString& path) {
        const QRectF area = object.getBounds(&stage) & QRectF({}, stage.stageSize());
        // A target counts only if a random point of its visible part really reaches it or
        // something inside it, which leaves out what is covered. One that is half covered is still
        // missed one time in eight.
        for (int tries = 0; tries < TRIES_TO_HIT && !area.isEmpty(); ++tries) {
            if (const QPointF point = pointIn(area); object.contains(stage.targetAt(point)))
                return found.push_back({&object, path, point});
        }
    });
    return found;
}

QPointF RandomPlayer::aim() {
    if (oneIn(10))
        return anywhere();
    // The way out is often all that takes a touch, and would end every visit to a level or to the parents' area within
    // seconds.
    const std::vector<Target> found = targets();
    const bool isDeep = WeatherLevel::instance() ||
                        std::ranges::any_of(found, [](const Target& target) { return isInParentsArea(target.path); });
    const bool mayLeave = oneIn(isDeep ? 40 : 4);
    // What has just appeared or changed draws the eye.
    QSet<QString> seen;
    std::optional<Target> chosen;
    double total = 0;
    for (const Target& target : found) {
        const QString deed = deedOf(*target.object, target.path);
        // Noted before ways out are skipped, so that a skipped one is not taken for new next time.
        seen.insert(deed);
        if (!mayLeave && isWayOut(target.path))
            continue;
        // Three earlier tries give a weight of 1/16, or 1/4 if the target was not there at the
        // last look.
        const double weight = std::pow(1 + _tried.value(deed), -2) * (_seen.contains(deed) ? 1 : NEW_SIGHT);
        // Picks in proportion to weight in a single pass. With weights 4 and 1, the first is
        // always taken, then the second replaces it with a chance of 1 in 5.
        if (_chance.bounded(total += weight) <= weight)
            chosen = target;
    }
    // Replaced, not merged: what goes away and comes back is new again.
    _seen = std::move(seen);
    if (!chosen)
        return anywhere();
    ++_touched[chosen->path];
    ++_tried[deedOf(*chosen->object, chosen->path)];
    return chosen->point;
}

void RandomPlayer::tap() {
    _driver->tap(aim());
}

// The second touch comes before the screen has answered the first.
void RandomPlayer::tapInHaste() {
    const QPointF first = aim();
    // Both points are chosen before the first touch, so the second may land on something that the
    // first has just removed.
    for (const QPointF point : {first, oneIn(2) ? first : aim()}) {
        _driver->press(point);
        _driver->release(point);
        _driver->wait(_chance.bounded(60));
    }
}

void RandomPlayer::drag() {
    const QPointF from = aim();
    _driver->drag(from, oneIn(2) ? aim() : from + pointIn({-600, -600, 1200, 1200}));
}

void RandomPlayer::holdWhileAway() {
    _driver->press(aim());
    _driver->move(anywhere());
    oneIn(2) ? leaveForAWhile() : idle();
    _driver->release(anywhere());
}

void RandomPlayer::typeAnything() {
    static const QStringList TEXTS{"Zoé",     " ",    "a@b",  "'; DROP TABLE profile;--", "<b>&{0}%1\\",
                                   "../../x", "שלום", "🌧", QString(300, 'w')};
    _driver->type(TEXTS[_chance.bounded(TEXTS.size())]);
}

void RandomPlayer::pressKey() {
    static constexpr std::array KEYS{Qt::Key_Escape, Qt::Key_Escape, Qt::Key_Return, Qt::Key_Tab, Qt::Key_Backspace};
    _driver->key(KEYS[_chance.bounded(quint32(KEYS.size()))]);
}

// Chance alone would never sign in.
void RandomPlayer::fillInForm() {
    bool isForm = false;
    for (const Target& field : targets()) {
        // Filling in one field can take later ones off the stage.
        if (!field.object->name().startsWith("ti") || !field.object->stage())
            continue;
        isForm = true;
        const auto isFor = [&](const char* word) { return field.object->name().contains(word); };
        _driver->tap(field.point);
        // Selects what an earlier visit left in the field, so that typing replaces it.
        _driver->key(Qt::Key_A, Qt::ControlModifier);
        _driver->type(isFor("Email")      ? PARENT_EMAIL
                      : isFor("Password") ? PARENT_PASSWORD
                                          : QString("Child %1").arg(_chance.bounded(10)));
    }
    if (isForm && oneIn(2))
        _driver->key(Qt::Key_Return);
    else
        tap();
}

void RandomPlayer::answer() {
    // One to five answers, fewer once nothing is being asked.
    for (int left = _chance.bounded(1, 6); left > 0 && _child->answerIfAsked(); --left)
        _driver->wait(_chance.bounded(5000));
}

void RandomPlayer::leaveForAWhile() {
    NativeApplication::instance().setActive(false);
    _driver->wait(oneIn(2) ? _chance.bounded(100) : _chance.bounded(10'000));
    NativeApplication::instance().setActive(true);
}

void RandomPlayer::idle() {
    _driver->wait(_chance.bounded(oneIn(10) ? 40'000 : 6000));
}

}  // namespace tidewheel::games::zumi::weather
