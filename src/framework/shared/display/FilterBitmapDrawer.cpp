/*
 * Draws a container into a bitmap and adds that bitmap to the container as a child. A list shared
 * by the static methods holds the snapshots, and drawing anew first clears the container's former
 * entry. A stopped container is drawn at once; for a playing clip the entry just waits, with a
 * frame listener that calls back in once the clip has stopped.
 */
#include "framework/shared/display/FilterBitmapDrawer.h"

#include "stage/display/Bitmap.h"
#include "stage/display/Stage.h"

namespace tidewheel::games::shared {

namespace {

// A container's snapshot, or the wait for the clip to stop. Both end with this object.
class Snapshot : public Object {
public:
    explicit Snapshot(DisplayObjectContainer* container) : _container(container) {}

    bool isFor(const DisplayObjectContainer* container) const { return _container.refersTo(container); }
    bool isOrphan() const { return _container.expired(); }

    void drawOnceStopped(Clip* clip, bool force) {
        // By then the clip is stopped, so the new call takes the drawing branch. Its clear() drops
        // this waiting snapshot, and the listener goes with it.
        clip->addEventListener(Event::ENTER_FRAME, this, [clip, force] {
            if (!clip->isPlaying())
                FilterBitmapDrawer::drawCurrentFilters(clip, {.force = force});
        });
    }

    void draw(DisplayObjectContainer& container) {
        // The blur spreads past the bounds, so they grow by it on each side. With a blur of 15 by
        // 15, bounds of 100 by 50 at (0, 0) become an area of 130 by 80 at (-15, -15).
        const QSizeF pad = largestBlur(container.filters());
        const QRectF area = container.getBounds().adjusted(-pad.width(), -pad.height(), pad.width(), pad.height());
        // As many pixels as the screen has there, or the snapshot would blur what it covers.
        const double density = container.stage() ? std::max(1.0, container.stage()->stageToView().m11()) : 1;
        QImage image(int(area.width() * density), int(area.height() * density), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        const auto pixels = make<BitmapData>(image, density);
        // Shifts the area's corner to the image's origin; setPosition() below undoes the shift
        // within the container.
        pixels->draw(container, QTransform::fromTranslate(-area.x(), -area.y()));

        _bitmap = make<Bitmap>(pixels);
        _bitmap->setPosition(area.topLeft());
        container.addChild(_bitmap);
    }

    void remove() {
        // A snapshot that is still waiting has no bitmap yet.
        if (_bitmap)
            _bitmap->removeFromParent();
    }

private:
    Weak<DisplayObjectContainer> _container;
    Ref<Bitmap> _bitmap;
};

Immortal<std::vector<Ref<Snapshot>>> snapshots;

}  // namespace

void FilterBitmapDrawer::drawCurrentFilters(DisplayObjectContainer* container, SnapshotOptions options) {
    // Must come first, or the old bitmap would be measured and drawn into the new one.
    clear(container);
    if (!options.force && container->filters().empty())
        return;
    const auto snapshot = make<Snapshot>(container);
    snapshots->push_back(snapshot);
    if (auto* clip = dynamic_cast<Clip*>(container); clip && clip->isPlaying() && !options.ignorePlaying)
        snapshot->drawOnceStopped(clip, options.force);
    else
        snapshot->draw(*container);
}

void FilterBitmapDrawer::clear(DisplayObjectContainer* container) {
    const auto isStale = [&](const Ref<Snapshot>& snapshot) {
        return snapshot->isFor(container) || snapshot->isOrphan();
    };
    // The bitmaps go before the entries, since erasing an entry does not take its bitmap off the
    // container.
    for (const Ref<Snapshot>& snapshot : *snapshots) {
        if (isStale(snapshot))
            snapshot->remove();
    }
    std::erase_if(*snapshots, isStale);
}

void FilterBitmapDrawer::clearAll() {
    for (const Ref<Snapshot>& snapshot : std::exchange(*snapshots, {}))
        snapshot->remove();
}

}  // namespace tidewheel::games::shared
