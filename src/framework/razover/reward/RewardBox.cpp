/*
 * init() lays the icon and the rewards over a window clip, notes where each reward lies, then
 * flattens it all into one bitmap. From then on a click is matched against the noted rectangles,
 * not against children. _items and _slots run in parallel: slot n belongs to item n.
 */
#include "framework/razover/reward/RewardBox.h"

#include "core/core/Error.h"
#include "core/core/Log.h"
#include "core/core/Random.h"
#include "core/io/Files.h"
#include "stage/clip/Clip.h"
#include "stage/clip/ClipLibrary.h"

namespace tidewheel::razover {
namespace {

constexpr Logger logger("RewardBox");
constexpr auto WINDOW_ART = "razover/reward/dashboard/window.clip";
constexpr double REWARD_SCALE = 0.18;
constexpr double MARGIN = 5;

// Stands in for a reward whose picture did not load.
Ref<BitmapData> drawTriangle() {
    constexpr int SIZE = 225;
    const auto triangle = make<Shape>();
    triangle->graphics().beginFill(QRgb(Random::below(0xFFFFFF)));
    triangle->graphics().moveTo(SIZE / 2.0, 0);
    triangle->graphics().lineTo(SIZE, SIZE);
    triangle->graphics().lineTo(0, SIZE);
    const auto pixels = make<BitmapData>(SIZE, SIZE);
    pixels->draw(*triangle);
    return pixels;
}

}  // namespace

void RewardBox::init(std::vector<RewardBoxItem> items, Bitmap* icon) {
    _items = std::move(items);
    const auto window = ClipLibrary::load(Files::localPath(WINDOW_ART)).create("RewardWindow");
    addChild(window);
    if (icon)
        putInPlaceOf("icon", *icon, *window);

    for (const RewardBoxItem& item : _items) {
        const auto picture = make<Bitmap>(item.reward ? item.reward->bitmapData() : drawTriangle());
        picture->setScale(REWARD_SCALE);
        if (item.reward && !item.unlocked)
            setLockedTint(*picture);
        // _slots has not grown yet, so the first item looks for reward1; a marker missing from the
        // clip throws.
        putInPlaceOf("reward" + QString::number(_slots.size() + 1), *picture, *window);
        _slots.push_back(picture->getBounds(this));
    }

    // Must follow the loop, since it removes the pictures whose bounds are noted there.
    becomeOnePicture();
    addEventListener(MouseEvent::CLICK, this, &RewardBox::onClick);
}

// Gives 0.18, or 0.36 for high resolution. RewardBoxDecorator decodes the pictures ahead at this
// scale.
double RewardBox::rewardPixelsPerUnit(bool isHighRes) {
    return REWARD_SCALE * (isHighRes ? 2 : 1);
}

void RewardBox::destroy() {
    if (const auto picture = std::exchange(_picture, nullptr))
        picture->dispose();
    _items.clear();
    _slots.clear();
}

void RewardBox::setLockedTint(Bitmap& picture) const {
    picture.setColorTransform(ColorTransform::tint(0x0E2D61));
}

void RewardBox::putInPlaceOf(const QString& marker, Bitmap& picture, DisplayObjectContainer& window) {
    DisplayObject* place = window.getChildByName(marker);
    if (!place)
        throw Error("RewardWindow has no child " + marker);
    // Centres the picture on the marker: one of 40 by 40 on a marker at (100, 100) goes to (80,
    // 80).
    picture.setPosition(place->position() - QPointF(picture.width(), picture.height()) / 2);
    place->removeFromParent();
    addChild(&picture);
}

void RewardBox::becomeOnePicture() {
    const QRectF area = getBounds();
    _picture = BitmapData::blank({area.right() + MARGIN, area.bottom() + MARGIN}, _isHighRes ? 2 : 1);
    _picture->draw(*this, QTransform::fromTranslate(MARGIN, 0));
    removeChildren();
    addChild(make<Bitmap>(_picture));
    // Only after the drawing, which needs these pixels. Items sent with later clicks therefore
    // carry disposed pictures.
    for (const RewardBoxItem& item : _items) {
        if (item.reward)
            item.reward->bitmapData()->dispose();
    }
}

void RewardBox::onClick(const MouseEvent& event) {
    const QPointF point = globalToLocal(event.stagePosition());
    // Backwards, so that where slots overlap the later one, added on top, wins. The signed count
    // lets an empty _slots end the loop at once.
    for (auto slot = std::ssize(_slots) - 1; slot >= 0; --slot) {
        if (_slots[slot].contains(point)) {
            logger.debug("Reward Clicked {0}", int(slot));
            dispatchEvent(RewardBoxEvent(RewardBoxEvent::REWARD_CLICKED, _items[slot]));
            return;
        }
    }
}

}  // namespace tidewheel::razover
