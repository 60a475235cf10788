#include "stage/display/VectorArt.h"

#include "core/core/Scheduler.h"
#include "core/system/Memory.h"
#include "stage/display/DrawPicture.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <deque>
#include <functional>
#include <iterator>

namespace tidewheel::inline runtime {

/// The source of an SVG file, parsed while art draws from it. A parsed file takes many times the memory of its
/// rasters, so it is let go once nothing has drawn from it for a while, and read and parsed again when needed.
class VectorDocument : public std::enable_shared_from_this<VectorDocument> {
public:
    using Source = std::function<QByteArray()>;

    explicit VectorDocument(Source source) : _source(std::move(source)) {}

    /// The parsed file, or null if it is not SVG (any more).
    QSvgRenderer* parsed() {
        _isUsed = true;
        if (!_parsed && !_isUnreadable) {
            _parsed = std::make_unique<QSvgRenderer>();
            _parsed->setFramesPerSecond(0);
            if (!_parsed->load(_source())) {
                _parsed.reset();
                _isUnreadable = true;
            } else {
                watch(weak_from_this());
            }
        }
        return _parsed.get();
    }

    static int parsedCount() {
        return int(std::ranges::count_if(parsedDocuments(), [](const std::weak_ptr<VectorDocument>& watched) {
            const std::shared_ptr<VectorDocument> document = watched.lock();
            return document && document->_parsed;
        }));
    }

private:
    static std::vector<std::weak_ptr<VectorDocument>>& parsedDocuments() {
        static std::vector<std::weak_ptr<VectorDocument>> documents;
        return documents;
    }

    static void watch(std::weak_ptr<VectorDocument> document) {
        auto& documents = parsedDocuments();
        documents.push_back(std::move(document));
        if (documents.size() == 1)
            Scheduler::after(VectorArt::PARSED_LIFETIME, letGoOfUnused);
    }

    // Runs every PARSED_LIFETIME while a file is parsed: what nothing drew from since the last run is let go.
    static void letGoOfUnused() {
        bool isAnyLetGo = false;
        std::erase_if(parsedDocuments(), [&](const std::weak_ptr<VectorDocument>& watched) {
            const std::shared_ptr<VectorDocument> document = watched.lock();
            if (document && std::exchange(document->_isUsed, false))
                return false;
            if (document)
                document->_parsed.reset();
            isAnyLetGo = true;
            return true;
        });
        if (!parsedDocuments().empty())
            Scheduler::after(VectorArt::PARSED_LIFETIME, letGoOfUnused);
        if (isAnyLetGo)
            returnFreedMemory();
    }

    Source _source;
    std::unique_ptr<QSvgRenderer> _parsed;
    bool _isUsed = false;
    bool _isUnreadable = false;
};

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

std::shared_ptr<VectorDocument> documentOf(VectorDocument::Source source) {
    auto document = std::make_shared<VectorDocument>(std::move(source));
    return document->parsed() ? document : nullptr;
}

std::shared_ptr<const VectorArt> artOf(const std::shared_ptr<VectorDocument>& document, const QString& id) {
    // A file that another element of it still shows may have gone since it was first read.
    const QSvgRenderer* const parsed = document ? document->parsed() : nullptr;
    if (!parsed || (!id.isEmpty() && !parsed->elementExists(id))) {
        return nullptr;
    }
    return std::make_shared<VectorArt>(document, id);
}

}  // namespace

QRect Raster::opaqueArea() const {
    if (!knownOpaqueArea)
        knownOpaqueArea = tidewheel::runtime::opaqueArea(image);
    return *knownOpaqueArea;
}

double Raster::reach() const {
    if (knownReach)
        return *knownReach;
    const QPointF middle = QRectF(image.rect()).center();
    const auto isClear = [](QRgb pixel) { return qAlpha(pixel) == 0; };
    double farthest = 0;
    for (int y = 0; y < image.height(); ++y) {
        // Within a row, the pixels farthest from the middle are the first and the last that are not clear.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const QRgb* first = std::find_if_not(line, line + image.width(), isClear);
        if (first == line + image.width())
            continue;
        const QRgb* last =
            std::find_if_not(std::reverse_iterator(line + image.width()), std::reverse_iterator(first), isClear)
                .base() -
            1;
        const double across = std::max(std::abs(double(first - line) + 0.5 - middle.x()),
                                       std::abs(double(last - line) + 0.5 - middle.x()));
        const double down = y + 0.5 - middle.y();
        farthest = std::max(farthest, across * across + down * down);
    }
    // A pixel reaches half its diagonal beyond its centre.
    constexpr double HALF_DIAGONAL = 0.71;
    knownReach = std::sqrt(farthest) + HALF_DIAGONAL;
    return *knownReach;
}

bool isSameScale(QSizeF first, QSizeF second) {
    constexpr double TOLERANCE = 1e-4;
    return std::abs(first.width() - second.width()) < TOLERANCE &&
           std::abs(first.height() - second.height()) < TOLERANCE;
}

std::shared_ptr<const VectorArt> VectorArt::load(const QString& file, const QString& id) {
    static std::map<QString, std::weak_ptr<VectorDocument>> documents;
    static std::map<QString, std::weak_ptr<const VectorArt>> elements;
    const auto readDocument = [&] {
        return documentOf([file] {
            QFile source(file);
            return source.open(QFile::ReadOnly) ? source.readAll() : QByteArray();
        });
    };
    return shared(elements, file + '#' + id, [&] { return artOf(shared(documents, file, readDocument), id); });
}

std::shared_ptr<const VectorArt> VectorArt::parse(const QByteArray& svg, const QString& id) {
    return artOf(documentOf([svg] { return svg; }), id);
}

void VectorArt::keep(std::shared_ptr<const VectorArt> art) {
    if (art)
        keptArt().push_back(std::move(art));
}

void VectorArt::forgetKept() {
    keptArt().clear();
    recentRasters() = {};
}

int VectorArt::parsedFiles() {
    return VectorDocument::parsedCount();
}

VectorArt::VectorArt(std::shared_ptr<VectorDocument> document, QString id)
    : _document(std::move(document)), _id(std::move(id)) {
    if (const QSvgRenderer* const parsed = _document->parsed()) {
        _bounds =
            _id.isEmpty() ? parsed->viewBoxF() : parsed->transformForElement(_id).mapRect(parsed->boundsOnElement(_id));
    }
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
    QSvgRenderer* const parsed = _document->parsed();
    if (!parsed)
        return;
    painter.save();
    if (_id.isEmpty()) {
        painter.setClipRect(_bounds, Qt::IntersectClip);
        parsed->render(&painter, _bounds);
    } else {
        painter.setTransform(parsed->transformForElement(_id), true);
        parsed->render(&painter, _id, parsed->boundsOnElement(_id));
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
    auto fresh = prepareRaster(scale, part);
    shown(fresh);
    return fresh;
}

std::shared_ptr<const Raster> VectorArt::prepareRaster(QSizeF scale, const QRect& part) const {
    if (existingRaster(scale, part))
        return nullptr;
    auto fresh = std::make_shared<const Raster>(rasterize(scale, part));
    fresh->isAwaitingUse = true;
    std::erase_if(_rasters, [](const auto& raster) { return raster.expired(); });
    _rasters.push_back(fresh);
    return fresh;
}

void VectorArt::shown(const std::shared_ptr<const Raster>& raster) {
    // The recent rasters take it in the order in which rasters are first painted, as if it were made only then.
    if (std::exchange(raster->isAwaitingUse, false))
        keepForAWhile(raster);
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
