#include "stage/display/VectorArt.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <deque>

namespace tidewheel::inline runtime {
namespace {

constexpr qsizetype RECENT_RASTER_BYTES = 4 << 20;
constexpr double COVERAGE_SIZE = 128;
constexpr int COVERED_ALPHA = 8;

/// The newest rasters, kept alive for art that comes and goes, such as eyelids and mouths.
struct RecentRasters {
    std::deque<std::shared_ptr<const Raster>> rasters;
    qsizetype bytes = 0;
};

RecentRasters& recentRasters() {
    static RecentRasters recent;
    return recent;
}

void keepForAWhile(const std::shared_ptr<const Raster>& raster) {
    RecentRasters& recent = recentRasters();
    // Half of it holds a button's glow on a large screen; a larger raster would push out all the others.
    if (raster->image.sizeInBytes() > RECENT_RASTER_BYTES / 2) {
        return;
    }
    recent.rasters.push_back(raster);
    recent.bytes += raster->image.sizeInBytes();
    while (recent.bytes > RECENT_RASTER_BYTES) {
        recent.bytes -= recent.rasters.front()->image.sizeInBytes();
        recent.rasters.pop_front();
    }
}

/// What is in use under `key`, made first if nothing is.
template <class T, class Make>
std::shared_ptr<T> shared(std::map<QString, std::weak_ptr<T>>& inUse, const QString& key, Make make) {
    std::shared_ptr<T> object = inUse[key].lock();
    if (!object) {
        object = make();
        inUse[key] = object;
    }
    return object;
}

std::vector<std::shared_ptr<const VectorArt>>& keptArt() {
    static std::vector<std::shared_ptr<const VectorArt>> kept;
    return kept;
}

std::shared_ptr<QSvgRenderer> parseDocument(const QByteArray& svg) {
    auto document = std::make_shared<QSvgRenderer>();
    document->setFramesPerSecond(0);
    return document->load(svg) ? document : nullptr;
}

std::shared_ptr<const VectorArt> artOf(const std::shared_ptr<QSvgRenderer>& document, const QString& id) {
    if (!document || (!id.isEmpty() && !document->elementExists(id))) {
        return nullptr;
    }
    return std::make_shared<VectorArt>(document, id);
}

}  // namespace

bool isSameScale(QSizeF first, QSizeF second) {
    constexpr double TOLERANCE = 1e-4;
    return std::abs(first.width() - second.width()) < TOLERANCE &&
           std::abs(first.height() - second.height()) < TOLERANCE;
}

std::shared_ptr<const VectorArt> VectorArt::load(const QString& file, const QString& id) {
    static std::map<QString, std::weak_ptr<QSvgRenderer>> documents;
    static std::map<QString, std::weak_ptr<const VectorArt>> elements;
    const auto readDocument = [&] {
        QFile source(file);
        return source.open(QFile::ReadOnly) ? parseDocument(source.readAll()) : nullptr;
    };
    return shared(elements, file + '#' + id, [&] { return artOf(shared(documents, file, readDocument), id); });
}

std::shared_ptr<const VectorArt> VectorArt::parse(const QByteArray& svg, const QString& id) {
    return artOf(parseDocument(svg), id);
}

void VectorArt::keep(std::shared_ptr<const VectorArt> art) {
    if (art)
        keptArt().push_back(std::move(art));
}

void VectorArt::forgetKept() {
    keptArt().clear();
    recentRasters() = {};
}

VectorArt::VectorArt(std::shared_ptr<QSvgRenderer> document, QString id)
    : _document(std::move(document)), _id(std::move(id)) {
    _bounds = _id.isEmpty() ? _document->viewBoxF()
                            : _document->transformForElement(_id).mapRect(_document->boundsOnElement(_id));
}

bool VectorArt::covers(QPointF point) const {
    if (!_bounds.contains(point)) {
        return false;
    }
    if (_coverage.image.isNull()) {
        const double scale = std::min(1.0, COVERAGE_SIZE / std::max(_bounds.width(), _bounds.height()));
        _coverage = rasterize({scale, scale});
        _coverage.image.convertTo(QImage::Format_Alpha8);
    }
    const QPointF scaled = point * _coverage.scale.width();
    const QPoint pixel = QPoint(qFloor(scaled.x()), qFloor(scaled.y())) - _coverage.offset;
    return _coverage.image.valid(pixel) && qAlpha(_coverage.image.pixel(pixel)) >= COVERED_ALPHA;
}

void VectorArt::draw(QPainter& painter) const {
    painter.save();
    if (_id.isEmpty()) {
        painter.setClipRect(_bounds, Qt::IntersectClip);
        _document->render(&painter, _bounds);
    } else {
        painter.setTransform(_document->transformForElement(_id), true);
        _document->render(&painter, _id, _document->boundsOnElement(_id));
    }
    painter.restore();
}

std::shared_ptr<const Raster> VectorArt::existingRaster(QSizeF scale, const QRect& part) const {
    const QRect wanted = part.isEmpty() ? pixelArea(scale) : part;
    for (const auto& candidate : _rasters) {
        if (auto raster = candidate.lock(); raster && isSameScale(raster->scale, scale) && raster->covers(wanted)) {
            return raster;
        }
    }
    return nullptr;
}

std::shared_ptr<const Raster> VectorArt::raster(QSizeF scale, const QRect& part) const {
    if (auto existing = existingRaster(scale, part)) {
        return existing;
    }
    const auto fresh = std::make_shared<const Raster>(rasterize(scale, part));
    std::erase_if(_rasters, [](const auto& raster) { return raster.expired(); });
    _rasters.push_back(fresh);
    keepForAWhile(fresh);
    return fresh;
}

QRect VectorArt::pixelArea(QSizeF scale) const {
    // A clear margin gives a turned element smooth edges.
    const int margin = _id.isEmpty() ? 0 : 1;
    return QTransform::fromScale(scale.width(), scale.height())
        .mapRect(_bounds)
        .toAlignedRect()
        .adjusted(-margin, -margin, margin, margin);
}

Raster VectorArt::rasterize(QSizeF scale, const QRect& part) const {
    const QTransform scaling = QTransform::fromScale(scale.width(), scale.height());
    const QRect whole = pixelArea(scale);
    const QRect area = part.isEmpty() ? whole : part & whole;
    QImage image(area.size().expandedTo({1, 1}), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (!_bounds.isEmpty() && !image.isNull()) {
        QPainter painter(&image);
        painter.setTransform(scaling * QTransform::fromTranslate(-area.x(), -area.y()));
        draw(painter);
    }
    return {image, area.topLeft(), scale, area != whole};
}

}  // namespace tidewheel::inline runtime
