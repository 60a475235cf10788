#pragma once

// Paints a display tree. An object with filters, a colour transform, a mask or a blend mode, or one that asks for it,
// is painted into a layer of its own, which is kept until something in it changes or its scale or angle does.

#include "stage/display/DisplayObject.h"

#include <QRegion>

#include <functional>
#include <span>
#include <vector>

namespace tidewheel::inline runtime {

enum class StageQuality { Low, Medium, High, Best };

class Renderer {
public:
    // Gives the picture that a frame is painted in, once told which of its pixels are about to be painted.
    using Opening = std::function<QImage&(const QRegion& painted)>;

    // Paints again those parts of the picture, of `size`, in which the tree has changed since the last call or which
    // are `stale`, and tells which. `open` is only called when there is something to paint, before any pixel is
    // painted. `view` leads from the root's coordinates to the pixels.
    static QRegion refresh(DisplayObject& root, QSize size, const Opening& open, const QTransform& view,
                           QColor background, StageQuality quality, const QRegion& stale = {});
    // Paints the object over `picture` with `matrix` in place of its own position, alpha and visibility.
    // Its filters reach `density` pixels for each stage pixel.
    static void draw(const DisplayObject& object, QImage& picture, const QTransform& matrix, StageQuality quality,
                     double density = 1);
    // Does ahead what refresh() would do first to paint the object, which lies in the tree under `root`, and gives
    // what holds that work; null when refresh() would paint it otherwise, or not at all, or has nothing to do first,
    // or when it would cover more than `mostPixels` of the picture.
    static std::shared_ptr<const void> prepare(const DisplayObject& object, const DisplayObject& root,
                                               const QTransform& view, QSize size, qint64 mostPixels);

private:
    Renderer(QRect viewport, QSizeF filterScale, StageQuality quality, bool isOnStage)
        : _viewport(viewport), _filterScale(filterScale), _quality(quality), _isOnStage(isOnStage) {}

    static bool shows(const DisplayObject& object);
    static bool needsLayer(const DisplayObject& object);

    void collectChanges(DisplayObject& object, const QTransform& matrix, bool hasMoved, QRegion& changes) const;
    // Whether the object and all below it that shows, none of which has changed of its own, give the same pixels
    // under `after` as they gave under `before`.
    bool keepsItsLook(const DisplayObject& object, const QTransform& before, const QTransform& after) const;
    // Whether the object, moved from `before` to `after` by less than a pixel, changes no pixels but those that its
    // children change: it paints nothing of its own that moves, and no clip, mask or layer binds its children together.
    bool movesApart(const DisplayObject& object, const QTransform& before, const QTransform& after) const;
    QRect measureArea(const DisplayObject& object, const QTransform& matrix) const;
    QRect areaOf(const DisplayObject& object, const QTransform& matrix) const;

    // Where painting goes: `origin` is the pixel of the whole picture at the painter's top left corner.
    struct Surface {
        QPainter& painter;
        QPoint origin;
        QRegion wanted;
    };

    // Whether the object shows in the part of the picture that is being painted, which paintObject() takes for granted.
    bool isWanted(const Surface& surface, const DisplayObject& object) const;
    // Leads to the last object painted, from the root down, that paints the whole of `patch` opaque on its own, so that
    // nothing painted before it need be. Empty when there is none.
    std::vector<const DisplayObject*> coverOf(const DisplayObject& root, const QTransform& matrix, const QRect& patch,
                                              QSize device) const;
    static bool mayCover(const DisplayObject& object, const QRect& patch);
    bool findCover(const DisplayObject& object, const QTransform& matrix, const QRect& patch, QSize device,
                   std::vector<const DisplayObject*>& path) const;
    // `covered` leads from a child of the object to one that covers the whole patch: the object's own content and the
    // children before it are not painted.
    void paintObject(const Surface& surface, const DisplayObject& object, const QTransform& matrix, double alpha,
                     std::span<const DisplayObject* const> covered = {}) const;
    void paintInside(const Surface& surface, const DisplayObject& object, const QTransform& matrix, double alpha,
                     std::span<const DisplayObject* const> covered = {}) const;
    void paintLayer(const Surface& surface, const DisplayObject& object, const QTransform& matrix, double alpha) const;
    QImage paintApart(const DisplayObject& object, const QTransform& matrix, QRect area) const;
    QImage renderLayer(const DisplayObject& object, const QTransform& matrix, QRect area) const;
    void applyQuality(QPainter& painter) const;

    QRect _viewport;
    QSizeF _filterScale;
    StageQuality _quality;
    // Only the stage's own picture may use, and keep, what objects note about it.
    bool _isOnStage;
};

}  // namespace tidewheel::inline runtime
