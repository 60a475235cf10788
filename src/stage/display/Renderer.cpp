#include "stage/display/Renderer.h"

#include "stage/display/DisplayObjectContainer.h"
#include "stage/display/DrawPicture.h"

#include <QColor>
#include <QImage>
#include <QPainter>

namespace tidewheel::inline runtime {

struct DisplayObject::Layer {
    QImage image;
    // The pixel that it covered first, and the matrices with which it was painted.
    QPoint corner;
    QTransform matrix;
    QTransform maskMatrix;
    bool isWhole;
};

namespace {

// For smoothed edges, and for pictures that are moved to a whole pixel.
constexpr int MARGIN = 2;
constexpr QRectF FAR_AND_WIDE(-1e6, -1e6, 2e6, 2e6);

QRect pixelsOf(const QRectF& shown) {
    return (shown & FAR_AND_WIDE).toAlignedRect().adjusted(-MARGIN, -MARGIN, MARGIN, MARGIN);
}

QRect pixelsOf(const QRectF& bounds, const QTransform& matrix) {
    return bounds.isEmpty() ? QRect() : pixelsOf(matrix.mapRect(bounds));
}

bool differOnlyByPosition(const QTransform& first, const QTransform& second) {
    return first.m11() == second.m11() && first.m12() == second.m12() && first.m21() == second.m21() &&
           first.m22() == second.m22();
}

QSizeF scaleOf(const QTransform& matrix) {
    return {std::hypot(matrix.m11(), matrix.m12()), std::hypot(matrix.m21(), matrix.m22())};
}

// The region as a few rectangles. Qt copies a picture several times faster under a rectangular clip than under any
// other; but changes that lie apart, such as a turning sun and a drifting cloud, cost less painted apart than in the
// box around both.
std::vector<QRect> patchesOf(const QRegion& region) {
    // Painting one more patch walks the tree once more, which costs about as much as painting this many pixels.
    constexpr qint64 WALK = 64 * 64;
    const auto pixels = [](const QRect& area) { return qint64(area.width()) * area.height(); };
    std::vector<QRect> patches;
    for (QRect patch : region) {
        const auto absorb = [&](const QRect& other) {
            const bool pays = pixels(patch | other) <= pixels(patch) + pixels(other) + WALK;
            if (pays)
                patch |= other;
            return pays;
        };
        while (std::erase_if(patches, absorb) > 0) {
        }
        patches.push_back(patch);
    }
    return patches;
}

}  // namespace

QRegion Renderer::refresh(DisplayObject& root, QSize size, const Opening& open, const QTransform& view,
                          QColor background, StageQuality quality, const QRegion& stale) {
    const QRect whole({}, size);
    const Renderer renderer(whole, scaleOf(view), quality, true);
    QRegion changes = root._hasChanged ? whole : stale;
    renderer.collectChanges(root, view, false, changes);
    changes &= whole;
    if (changes.isEmpty())
        return {};

    const std::vector<QRect> patches = patchesOf(changes);
    QRegion painted;
    for (const QRect& patch : patches)
        painted += patch;
    ResampledPicture::nextFrame();
    const ResampledPicture::StagePainting onStage(true);
    QPainter painter(&open(painted));
    renderer.applyQuality(painter);
    const QSize device(painter.device()->width(), painter.device()->height());
    for (const QRect& patch : patches) {
        painter.resetTransform();
        painter.setOpacity(1);
        painter.setClipRect(patch);
        const Surface surface{painter, {}, patch};
        // Most patches lie under a landscape, which paints over the background and all behind it.
        const std::vector<const DisplayObject*> cover = renderer.coverOf(root, view, patch, device);
        if (cover.empty())
            painter.fillRect(patch, background);
        if (renderer.isWanted(surface, root))
            renderer.paintObject(surface, root, view, 1, std::span(cover).subspan(cover.empty() ? 0 : 1));
    }
    return painted;
}

void Renderer::draw(const DisplayObject& object, QImage& picture, const QTransform& matrix, StageQuality quality,
                    double density) {
    const Renderer renderer(picture.rect(), {density, density}, quality, false);
    const ResampledPicture::StagePainting offStage(false);
    QPainter painter(&picture);
    renderer.applyQuality(painter);
    const Surface surface{painter, {}, picture.rect()};
    if (needsLayer(object))
        renderer.paintLayer(surface, object, matrix, 1);
    else
        renderer.paintInside(surface, object, matrix, 1);
}

std::shared_ptr<const void> Renderer::prepare(const DisplayObject& object, const DisplayObject& root,
                                              const QTransform& view, QSize size, qint64 mostPixels) {
    // What lies in a layer is painted into the layer's picture, under other matrices.
    QTransform matrix;
    const DisplayObject* step = &object;
    for (; step != &root; step = step->parent()) {
        if (!step || !shows(*step) || needsLayer(*step))
            return nullptr;
        matrix *= step->matrix();
    }
    if (!shows(root) || needsLayer(root))
        return nullptr;
    matrix *= view;
    if (object.contentBounds().isEmpty())
        return nullptr;
    const QRect shown = pixelsOf(object.paintedBounds(matrix)) & QRect({}, size);
    if (shown.isEmpty() || qint64(shown.width()) * shown.height() > mostPixels)
        return nullptr;
    return object.prepareToPaint(matrix, size);
}

bool Renderer::shows(const DisplayObject& object) {
    return object.visible() && object.alpha() > 0 && object._masked.expired();
}

bool Renderer::needsLayer(const DisplayObject& object) {
    return !object.filters().empty() || !object.colorTransform().onlyFades() || object.mask() ||
           object.blendMode() != BlendMode::Normal || object.cacheAsBitmap();
}

void Renderer::collectChanges(DisplayObject& object, const QTransform& matrix, bool hasMoved, QRegion& changes) const {
    const bool hasChanged = std::exchange(object._hasChanged, false);
    const bool hasChangedBelow = std::exchange(object._hasChangedBelow, false);
    const bool hasNewLook = std::exchange(object._hasNewLook, false);
    if (!hasMoved && !hasChanged && !hasChangedBelow)
        return;
    const std::optional<QTransform> paintedMatrix = std::exchange(object._paintedMatrix, std::nullopt);
    // Art that moves by less than it takes to shift its pixels, such as a drifting cloud or a breathing body, leaves
    // the picture as it is.
    const bool looksAlike =
        hasChanged && !hasNewLook && !hasChangedBelow && paintedMatrix && keepsItsLook(object, *paintedMatrix, matrix);

    // A group that only moves, such as a body that bobs while its arms swing, is judged part by part, so that the parts
    // that keep their look are left as they are.
    const bool isJudgedApart = hasChanged && !hasNewLook && !hasMoved && !looksAlike && paintedMatrix &&
                               movesApart(object, *paintedMatrix, matrix);

    const QRect before = object._paintedArea;
    const QRect vacated = std::exchange(object._vacatedArea, {});
    // A filter spreads any change beneath it, and a layer may move by a pixel when it is painted anew.
    const bool changesWhole = (hasChanged && !isJudgedApart) || needsLayer(object);
    object._paintedArea = {};
    if (shows(object)) {
        for (const Ref<DisplayObject>& child : object.children()) {
            // Most of a still screen need not even have its matrix worked out.
            if (!hasMoved && !hasChanged && !child->_hasChanged && !child->_hasChangedBelow)
                continue;
            // Each part has moved on the stage.
            if (isJudgedApart)
                child->_hasChanged = true;
            QRegion covered;
            collectChanges(*child, child->matrix() * matrix, hasMoved || (hasChanged && !isJudgedApart),
                           changesWhole ? covered : changes);
        }
        object._paintedArea = measureArea(object, matrix);
        object._paintedMatrix = matrix;
    }
    if (!hasMoved && !looksAlike)
        changes += changesWhole ? QRegion(before) + object._paintedArea : QRegion(vacated);
}

bool Renderer::keepsItsLook(const DisplayObject& object, const QTransform& before, const QTransform& after) const {
    if (object.clipRect() || needsLayer(object) ||
        (!object.contentBounds().isNull() && !object.paintsAlike(before, after)))
        return false;
    for (const Ref<DisplayObject>& child : object.children()) {
        if (!shows(*child))
            continue;
        if (child->_hasChanged || child->_hasChangedBelow || !child->_paintedMatrix ||
            !keepsItsLook(*child, *child->_paintedMatrix, child->matrix() * after))
            return false;
    }
    return true;
}

bool Renderer::movesApart(const DisplayObject& object, const QTransform& before, const QTransform& after) const {
    // A group that moves farther, such as a screen that slides, changes all its pixels, which are found sooner whole.
    const bool drifts = differOnlyByPosition(before, after) && std::abs(after.dx() - before.dx()) < 1 &&
                        std::abs(after.dy() - before.dy()) < 1;
    return drifts && shows(object) && !object.clipRect() && !needsLayer(object) &&
           (object.contentBounds().isNull() || object.paintsAlike(before, after));
}

QRect Renderer::measureArea(const DisplayObject& object, const QTransform& matrix) const {
    QRect area = object.contentBounds().isEmpty() ? QRect() : pixelsOf(object.paintedBounds(matrix));
    for (const Ref<DisplayObject>& child : object.children()) {
        if (shows(*child))
            area |= _isOnStage ? child->_paintedArea : measureArea(*child, child->matrix() * matrix);
    }
    if (object.clipRect())
        area &= pixelsOf(*object.clipRect(), matrix);
    if (object.mask())
        area &= pixelsOf(object.mask()->getBounds(), object.maskMatrix() * matrix);
    if (area.isEmpty() || object.filters().empty())
        return area;
    const QSize reach = filterReach(object.filters(), _filterScale);
    return area.adjusted(-reach.width(), -reach.height(), reach.width(), reach.height());
}

QRect Renderer::areaOf(const DisplayObject& object, const QTransform& matrix) const {
    return _isOnStage ? object._paintedArea : measureArea(object, matrix);
}

bool Renderer::isWanted(const Surface& surface, const DisplayObject& object) const {
    return shows(object) && (!_isOnStage || surface.wanted.intersects(object._paintedArea));
}

std::vector<const DisplayObject*> Renderer::coverOf(const DisplayObject& root, const QTransform& matrix,
                                                    const QRect& patch, QSize device) const {
    std::vector<const DisplayObject*> path;
    if (mayCover(root, patch))
        findCover(root, matrix, patch, device, path);
    return path;
}

// Only what is painted straight onto the picture, at full opacity and unclipped, can hide what lies beneath it.
bool Renderer::mayCover(const DisplayObject& object, const QRect& patch) {
    return object._paintedArea.contains(patch) && shows(object) && object.alpha() >= 1 && !needsLayer(object) &&
           !object.clipRect();
}

// Front to back, so that the last to paint over the whole patch is found.
bool Renderer::findCover(const DisplayObject& object, const QTransform& matrix, const QRect& patch, QSize device,
                         std::vector<const DisplayObject*>& path) const {
    path.push_back(&object);
    const std::span<const Ref<DisplayObject>> children = object.children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (mayCover(**child, patch) && findCover(**child, (*child)->matrix() * matrix, patch, device, path))
            return true;
    }
    if (object.paintsOver(matrix, device, patch))
        return true;
    path.pop_back();
    return false;
}

void Renderer::paintObject(const Surface& surface, const DisplayObject& object, const QTransform& matrix, double alpha,
                           std::span<const DisplayObject* const> covered) const {
    alpha *= std::min(object.alpha(), 1.0);
    if (needsLayer(object))
        paintLayer(surface, object, matrix, alpha);
    else
        paintInside(surface, object, matrix, alpha, covered);
}

void Renderer::paintInside(const Surface& surface, const DisplayObject& object, const QTransform& matrix, double alpha,
                           std::span<const DisplayObject* const> covered) const {
    QPainter& painter = surface.painter;
    painter.setTransform(matrix * QTransform::fromTranslate(-surface.origin.x(), -surface.origin.y()));
    painter.setOpacity(alpha);
    if (object.clipRect()) {
        painter.save();
        painter.setClipRect(*object.clipRect(), Qt::IntersectClip);
    }
    bool isCovered = !covered.empty();
    if (!isCovered)
        object.paint(painter);
    for (const Ref<DisplayObject>& child : object.children()) {
        std::span<const DisplayObject* const> below;
        if (isCovered) {
            if (child.get() != covered.front())
                continue;
            below = covered.subspan(1);
            isCovered = false;
        }
        // Most of a scene lies outside a patch, and its matrix is not worth working out.
        if (isWanted(surface, *child))
            paintObject(surface, *child, child->matrix() * matrix, alpha, below);
    }
    if (object.clipRect())
        painter.restore();
}

void Renderer::paintLayer(const Surface& surface, const DisplayObject& object, const QTransform& matrix,
                          double alpha) const {
    const QTransform maskMatrix = object.mask() ? object.maskMatrix() : QTransform();
    auto layer = _isOnStage ? object._layer : nullptr;
    const bool isFresh = layer && layer->maskMatrix == maskMatrix &&
                         (layer->isWhole ? differOnlyByPosition(layer->matrix, matrix) : layer->matrix == matrix);
    if (!isFresh) {
        // What lies far outside the picture is left out, so that no object can exhaust the memory.
        const QSize slack = _viewport.size() / 4;
        const QRect whole = areaOf(object, matrix);
        const QRect area = whole & _viewport.adjusted(-slack.width(), -slack.height(), slack.width(), slack.height());
        if (area.isEmpty())
            return;
        layer = std::make_shared<DisplayObject::Layer>(
            DisplayObject::Layer{renderLayer(object, matrix, area), area.topLeft(), matrix, maskMatrix, area == whole});
        if (_isOnStage)
            object._layer = layer;
    }

    const QPointF moved(matrix.dx() - layer->matrix.dx(), matrix.dy() - layer->matrix.dy());
    QPainter& painter = surface.painter;
    painter.resetTransform();
    painter.setOpacity(alpha);
    if (object.blendMode() == BlendMode::Erase)
        painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    drawPicture(painter, QRect(layer->corner + moved.toPoint() - surface.origin, layer->image.size()), layer->image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

QImage Renderer::paintApart(const DisplayObject& object, const QTransform& matrix, QRect area) const {
    QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    applyQuality(painter);
    paintInside({painter, area.topLeft(), area}, object, matrix, 1);
    return image;
}

QImage Renderer::renderLayer(const DisplayObject& object, const QTransform& matrix, QRect area) const {
    QImage image = paintApart(object, matrix, area);
    if (object.mask()) {
        const Renderer offStage(_viewport, _filterScale, _quality, false);
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.drawImage(0, 0, offStage.paintApart(*object.mask(), object.maskMatrix() * matrix, area));
    }
    applyFilters(object.filters(), image, _filterScale);
    if (!object.colorTransform().onlyFades()) {
        // The alpha is applied when the layer is drawn, so that fading needs no new one.
        ColorTransform colors = object.colorTransform();
        colors.alphaMultiplier = 1;
        colors.applyTo(image);
    }
    return image;
}

void Renderer::applyQuality(QPainter& painter) const {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform, _quality != StageQuality::Low);
}

}  // namespace tidewheel::inline runtime
