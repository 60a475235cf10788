/*
 * Runs the calendar level, in which stickers are carried to the days of a week. init builds the
 * days, the slots and the supply of weeks; initRound draws a week and lays it out. From then on
 * _questions leads: its first entry is the day being asked, a good answer removes it, and the next
 * clue or the end of the round follows. The phone layout shows the slots in a scrolling strip,
 * while the other uses slots already on the page.
 */
#include "weather/levels/level3/Level3.h"

#include "appbase/component/sleep/ClipSleepUtils.h"
#include "core/core/ClassRegistry.h"
#include "core/io/TextBundles.h"
#include "core/system/Device.h"
#include "framework/cubbyhub/SDKUtils.h"
#include "framework/shared/display/HighLightManager.h"
#include "framework/shared/display/MultiAlphaTween.h"
#include "framework/shared/display/ScreenShield.h"
#include "framework/shared/loading/GameAssetsProxy.h"
#include "framework/shared/sequence/SequencePlayer.h"
#include "framework/shared/sound/SoundPlayer.h"
#include "stage/tween/Tween.h"
#include "weather/levels/level3/ActivityItemRenderer.h"
#include "weather/levels/level3/SequenceBuilder_L3.h"

namespace tidewheel::games::zumi::weather {

using namespace shared;
using namespace std::chrono_literals;

namespace {

// Waiting days and the intruder share these slots, so a week can leave at most five stickers to
// place.
constexpr int SLOT_COUNT = 5;
constexpr int SLOTS_IN_VIEW = 3;  // of the phone's strip
constexpr int FADE_IN_MS = 2500;
constexpr double SNAP_VOLUME = 0.6;
constexpr auto INTRUDER = "intruder";
constexpr PlayOptions REPLAY{.skippable = true, .stopIdle = false};

// The titles have a frame for each language.
QString titleFrame(const QString& word) {
    return TextBundles::text("application", word + "_frame_label");
}

}  // namespace

Level3::Level3() : WeatherLevel(3, make<SequenceBuilder_L3>()) {}

void Level3::init() {
    WeatherLevel::init();
    _calendar = _scene->child("calendar");
    _calendar->setAlpha(0);
    _page = _calendar->child("c");
    _page->child("monthBtn")->addEventListener(MouseEvent::CLICK, this, &Level3::onMonthTitleClick);
    // The page hears the drags of the stickers, so those made for later rounds need no drag
    // listener of their own here.
    _page->addEventListener(DropItemEvent::DRAG, this, &Level3::onDragItemDrag);
    buildDays();
    _isPhone ? buildStrip() : buildSlots();

    for (const XmlElement& difficulty : GameAssetsProxy::getAssetXML("xmlWweekList").descendants("difficulty")) {
        const QList<XmlElement> weeks = difficulty.children("week");
        // The id of the difficulty is the group that initRound asks for; a text that is no number
        // becomes 0.
        _weekList[difficulty.attribute("id").toInt()] = BottomlessUrn<XmlElement>({weeks.begin(), weeks.end()});
    }
    if (_weekList.isEmpty())
        throw Error("The calendar has no weeks");
}

void Level3::buildDays() {
    // Columns count from 1 in the order of Days::DAYS, so the first name gets bg1, dropTarget1,
    // weather1 and weekday1.
    for (int column = 1; const char* name : Days::DAYS) {
        const QString number = QString::number(column++);
        Clip* const background = _page->child("bg" + number);
        background->addEventListener(MouseEvent::CLICK, this, &Level3::onDayClick);
        const auto target = make<DropTarget>(name, _page->child("dropTarget" + number), background);
        target->addEventListener(DropTarget::GOOD_ANSWER_EVENT, this, &Level3::onGoodAnswer);
        target->addEventListener(DropTarget::BAD_ANSWER_EVENT, this, &Level3::onBadAnswer);
        _days[name] = {target, _page->child("weather" + number)};
        for (const char* label : {"weekdayLabel", "weekdayLabelMotion"})
            _page->child("weekday" + number)->child(label)->gotoAndStop(titleFrame("weekday" + number));
    }
}

void Level3::buildSlots() {
    for (int number = 1; number <= SLOT_COUNT; ++number)
        _slots.push_back({_page->child("activity" + QString::number(number))});
}

void Level3::buildStrip() {
    Clip* const holder = _page->child("backgroundTouchList");
    const Ref<DisplayObject> mask = holder->child("maskTouchList");
    const TouchListOptions options{.useTouchEvent = true,
                                   .dragOutside = true,
                                   .createMask = [mask](double, double) { return mask; },
                                   .scrollRatio = 4};
    _touchList = make<TouchList>(mask->width(), mask->height(), TouchList::HORIZONTAL, options);
    holder->addChild(_touchList);
    _touchList->initialize();

    for (int number = 1; number <= SLOT_COUNT; ++number) {
        const Slot& slot = _slots.emplace_back(Slot{makeStickerClip(), makeStickerClip()});
        slot.holder->setName("activity" + QString::number(number));
        slot.clone->child("sheet.scotch")->setVisible(false);
        const auto renderer = make<ActivityItemRenderer>(slot.holder, slot.clone);
        renderer->setData(Value::record({{"dragItem", slot.holder->name()}}));
        // showWaitingStickers scrolls by this id, so it must equal the holder's name.
        renderer->setId(slot.holder->name());
        _touchList->addListItem(renderer);
    }
}

// Carrying a sticker to its day scrolls the strip too, which could leave the child looking at empty slots.
void Level3::showWaitingStickers() {
    if (!_touchList)
        return;
    const auto isTaken = [](const Slot& slot) { return slot.holder->numChildren() > 0; };
    // The first taken slot should lead the view, but no further right than is needed to show the
    // last slots up to end. With only index 4 taken, first is 4 and end is 5, so the view starts
    // at min(4, 5 - 3) = 2. With none taken, first is 5 and end is 0, and the result is held at 0.
    const auto first = std::find_if(_slots.begin(), _slots.end(), isTaken) - _slots.begin();
    const auto end = _slots.rend() - std::find_if(_slots.rbegin(), _slots.rend(), isTaken);
    const auto leftmost = std::max<std::ptrdiff_t>(0, std::min(first, end - SLOTS_IN_VIEW));
    _touchList->gotoItem(_slots.at(std::size_t(leftmost)).holder->name());
}

Ref<Clip> Level3::makeStickerClip() const {
    return as<Clip>(ClassRegistry::create(_isPhone ? "Activities1_iPhone" : "Activities1"));
}

void Level3::start() {
    WeatherLevel::start();
    if (!_isPhone)
        loopIdle(_scene->child("zumi"));
}

void Level3::initRound(int group) {
    WeatherLevel::initRound(group);
    // The week is drawn first, so that a group without one throws before the old round is cleared.
    const XmlElement week = _weekList[currentGroup()].pick();
    if (!week)
        throw Error(QString("The calendar has no week for group %1").arg(currentGroup()));
    cleanHolders();
    updateCalendar(week);
    showWaitingStickers();

    // Undoes the windBlow of the last transition, which was played on this same clip.
    _calendar->gotoAndStop("idle");
    // The old fade leaves the sleepables as a new one takes its place, so they do not pile up over
    // the rounds.
    removeSleepable(_fade);
    _fade = make<MultiAlphaTween>(MultiAlphaTween::Objects{_calendar}, FADE_IN_MS);
    addSleepable(_fade);
    // The first round's own introduction follows that of the level.
    if (!std::exchange(_firstRound, false))
        playRoundIntro();
}

void Level3::cleanHolders() {
    // _dragItems holds placed stickers as well as waiting ones, so both kinds are destroyed.
    for (const auto& sticker : std::exchange(_dragItems, {}))
        sticker->destroy();
    // On the phone a holder begins as a full sticker clip; once emptied, it no longer counts as
    // taken.
    for (const Slot& slot : _slots)
        slot.holder->removeChildren();
}

void Level3::updateCalendar(const XmlElement& week) {
    _currentSeason = week.attribute("season");
    _currentMonth = week.attribute("month");
    _page->child("monthLabel")->gotoAndStop(titleFrame(_currentMonth));
    _page->child("monthBanner")->gotoAndStop("banner_" + _currentMonth.toLower());

    // Questions are gathered before the shuffle: days are asked in the order of the XML, while
    // their stickers land in random slots.
    QList<XmlElement> days = week.descendants("day");
    _questions.clear();
    for (const XmlElement& day : days) {
        if (day.attribute("tofill") == "true")
            _questions.append({day.attribute("name"), day.attribute("weather")});
    }

    Random::shuffle(days);
    std::size_t usedSlots = 0;
    for (const XmlElement& day : days) {
        const QString name = day.attribute("name");
        const auto sticker =
            _dragItems.emplace_back(make<DragItem>(name, day.attribute("activity"), makeStickerClip()));
        if (name != INTRUDER && !_days.contains(name))
            throw Error("The calendar has no day named " + name);
        if (name != INTRUDER)
            _days.value(name).weatherPicture->gotoAndStop(day.attribute("weather"));
        // A day that is already filled gets its sticker at once, which uses no slot and gets no
        // listeners here. A week with three days to fill and one intruder uses slots 0 to 3.
        if (name != INTRUDER && day.attribute("tofill") != "true") {
            _days.value(name).target->addDragItem(*sticker);
            continue;
        }
        const Slot& slot = _slots.at(usedSlots++);
        slot.holder->addChild(sticker->mc());
        sticker->setClone(slot.clone);
        sticker->addListeners();
    }
}

// Asking

Clip* Level3::askedBackground() const {
    // Null when no question is left; onDayClick then matches no background and returns.
    return _questions.isEmpty() ? nullptr : _days.value(_questions.first().day).target->background();
}

// A mouse has its pointer to show the way; a finger needs the marker.
void Level3::setMarked(bool marked) {
    Clip* const marker = _page->child("marker");
    // Needs a question in the list, because it works on the asked day.
    marker->setPosition(askedBackground()->position());
    marker->setVisible(marked && Device::facts().supportsTouch);
    askedBackground()->setAlpha(marked && !Device::facts().supportsTouch ? 0 : 1);
}

void Level3::introEnd() {
    WeatherLevel::introEnd();
    // initRound leaves out the first round's introduction, so it is played from here.
    playRoundIntro();
}

void Level3::playRoundIntro() {
    SoundPlayer::stopAllChannels();
    _player->execute(SequenceBuilder_L3::getRoundIntroSequence(_dummy, _currentSeason),
                     weakly(this, &Level3::playDayClue));
}

Ref<Sequence> Level3::dayClue() const {
    return SequenceBuilder_L3::getNewDayToFillSequence(_dummy, _questions.first().day, _questions.first().weather);
}

void Level3::playDayClue() {
    _days.value(_questions.first().day).target->addListeners();
    cubbyhub::SDKUtils::trace("current day to fill : " + _questions.first().day);
    ScreenShield::hide();
    _player->execute(dayClue(), {}, {.skippable = true});
    askedBackground()->play();
    setMarked(true);
}

void Level3::onDayClick(const MouseEvent& click) {
    if (click.currentTarget() != askedBackground() || _player->playBackBlocked())
        return;
    SoundPlayer::stopAllChannels();
    _player->execute(dayClue(), {}, REPLAY);
    _player->disableRollOverOnSequenceEnd();
}

void Level3::onMonthTitleClick() {
    if (_player->playBackBlocked())
        return;
    _player->stop();
    SoundPlayer::stopAllChannels();
    _player->execute(SequenceBuilder_L3::getCalendarTitleRoSequence(_dummy, _currentMonth, _currentSeason), {}, REPLAY);
}

// Answering

void Level3::onDragItemDrag(const DropItemEvent& event) {
    _player->stop();
    Clip* const sticker = event.dragItem().mc();
    // Added at each drag for one drop, so listeners do not add up when a sticker is carried again.
    sticker->addEventListener(DropItemEvent::DROP, this, &Level3::onDragItemDrop, {.once = true});
    // It is carried over the other stickers, not under them.
    if (!_isPhone)
        _page->addChild(sticker->parent());
}

// A sticker lies at 0,0 both in its slot and on its day, so one that was placed stays where it is.
void Level3::onDragItemDrop(const DropItemEvent& event) {
    Clip* const sticker = event.dragItem().mc();
    if (_isPhone) {
        sticker->setPosition({});
        // A release at or below the top of the strip counts as scrolling, and the strip stays
        // where the child left it. Above that the sticker was carried, and the view returns to the
        // waiting ones.
        const bool wasScrolling = _touchList->globalToLocal(event.mouseEvent().stagePosition()).y() >= 0;
        if (!wasScrolling)
            showWaitingStickers();
        return;
    }
    // Presses are off for the half second of the slide, so a new drag cannot pull against the
    // tween.
    sticker->setMouseEnabled(false);
    sticker->setMouseChildren(false);
    Tween::to(sticker, 0.5s).x(0).y(0).onComplete(sticker, [sticker] { sticker->setMouseEnabled(true); });
}

void Level3::onGoodAnswer() {
    // Input is held until the snap sound ends and onGoodAnswerSoundComplete moves on, as the
    // answered question is still first in the list.
    ScreenShield::show();
    setInputEnabled(false);
    playEffect(
        "ZU_G2_L3_calendar_snap", 3, [this] { onGoodAnswerSoundComplete(); }, SNAP_VOLUME);
}

void Level3::onGoodAnswerSoundComplete() {
    // Must come before removeFirst: setMarked works on the first question, which would otherwise
    // be the next day, or none at all after the last.
    setMarked(false);
    _questions.removeFirst();
    setInputEnabled(true);
    if (_questions.isEmpty())
        return roundAttempt(checkRoundSuccess(), true);
    playDayClue();
    roundAttempt(true, false);
    // The child may drag while the clue is still being said.
    ScreenShield::hide();
}

void Level3::onBadAnswer() {
    _player->execute(SequenceBuilder_L3::getWrongAnswerSequence(_tango), {}, {.skippable = true});
    // Counted before the attempt is reported. The question stays first, so the same day is still
    // asked.
    ++_nbErrors;
    roundAttempt(false, false);
}

// The shield alone is not enough: a tap on it skips a clue that the drag has paused, which lowers it.
void Level3::setInputEnabled(bool enabled) {
    _scene->setMouseChildren(enabled);
}

void Level3::playRoundTransition() {
    ScreenShield::show();
    const auto blowAway = make<Sequence>(Sequence::Items{make<CueHandlerClip>(_calendar, "windBlow")});
    _player->execute(blowAway, weakly(this, [this] { onTransitionEnd(); }), {.useShield = false});
    playEffect("ZU_G2_L3_newcalendar", 2);
}

// Drawing the eye

std::vector<Ref<DisplayObject>> Level3::stickerParts(const QString& name) const {
    std::vector<Ref<DisplayObject>> parts;
    // An empty name stands for the whole sticker. Stickers already on their days are included.
    for (const auto& sticker : _dragItems)
        parts.emplace_back(name.isEmpty() ? sticker->mc() : sticker->mc()->child(name));
    return parts;
}

void Level3::onIntroCue(const QString& cueName) {
    if (cueName == SequenceBuilder_L3::STICKERS_CUE) {
        HighLightManager::setBlink(stickerParts(), HighLightManager::GLOW_TYPE_VISIBLE,
                                   {.descriptor = {.child = DragItem::GLOW}});
    } else if (cueName == SequenceBuilder_L3::HOLES_CUE) {
        // All days still to fill play, not only the asked one.
        for (const Question& question : _questions)
            _days.value(question.day).target->background()->play();
    } else if (cueName == SequenceBuilder_L3::TANGO_CUE) {
        highliteMrTango();
    }
}

// A sticker's own frames are its pictures, so its halo does the blinking.
void Level3::onHelpCue() {
    // l3_hint2 blinks the halos alone, l3_hint3 the calendar alone, and any other id both.
    HighLightManager::Objects blinking =
        _currentLoopId == "l3_hint3" ? HighLightManager::Objects() : stickerParts("halo");
    if (_currentLoopId != "l3_hint2")
        blinking.emplace_back(_calendar);
    HighLightManager::setBlink(blinking);
}

void Level3::sleep() {
    WeatherLevel::sleep();
    // playDayClue and the holes cue set these backgrounds playing, so they are put to sleep here
    // as well.
    component::ClipSleepUtils::sleepAllClips(_days, [](const Day& day) { return day.target->background(); });
}

void Level3::wakeup() {
    WeatherLevel::wakeup();
    component::ClipSleepUtils::wakeAllClips(_days, [](const Day& day) { return day.target->background(); });
}

void Level3::destroy() {
    WeatherLevel::destroy();
    if (_touchList)
        _touchList->destroy();
    // _slots still holds the clips after the list is destroyed, so they can be emptied last.
    cleanHolders();
}

}  // namespace tidewheel::games::zumi::weather
