#pragma once

#include <QByteArray>
#include <QImage>
#include <QTransform>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace tidewheel::inline runtime {

class VectorDocument;

/// Vector art drawn at one scale. `offset` is where its top-left pixel lies from the art's own origin. A part holds
/// only some of the art's pixels at that scale.
struct Raster {
    QImage image;
    QPoint offset;
    QSizeF scale;
    bool isPart = false;

    bool covers(const QRect& pixels) const { return QRect(offset, image.size()).contains(pixels); }
    // How far from the middle of the image its pixels that are not clear reach, in its pixels.
    double reach() const;
    // Its pixels, inside any edges where something shows through, that let nothing beneath them show, in its pixels.
    QRect opaqueArea() const;
    // Worked out when first asked for.
    mutable std::optional<double> knownReach = {};
    mutable std::optional<QRect> knownOpaqueArea = {};
    // Made ahead of the paint that is to show it, and not yet shown.
    mutable bool isAwaitingUse = false;
};

/// An SVG file, or one element of it, in the coordinates of the file's view box. Drawing SVG is slow, so everyone who
/// shows the art at one scale shares one raster, and a few that nobody shows at present are kept as well. The parsed
/// file is let go a few seconds after it was last drawn, and parsed again when art needs a raster it does not have.
class VectorArt {
public:
    /// The file's element `id`, or the whole file for an empty id. Null if the file is not SVG or has no such element.
    static std::shared_ptr<const VectorArt> load(const QString& file, const QString& id = {});
    static std::shared_ptr<const VectorArt> parse(const QByteArray& svg, const QString& id = {});

    /// Keeps `art` alive, shown or not, until the next forgetKept(): art that a screen shows now and then stays loaded.
    static void keep(std::shared_ptr<const VectorArt> art);
    /// Lets go of all kept art and rasters. What is still shown stays; the rest, with its parsed file, is freed.
    static void forgetKept();
    /// How long a file stays parsed after art last drew from it, in milliseconds.
    static constexpr double PARSED_LIFETIME = 4000;
    /// How many files are parsed at present.
    static int parsedFiles();

    VectorArt(std::shared_ptr<VectorDocument> document, QString id);

    QRectF bounds() const { return _bounds; }
    /// Whether something is painted at this point.
    bool covers(QPointF point) const;
    /// Draws the vectors themselves.
    void draw(QPainter& painter) const;

    /// Where the pixels of the whole art lie at this scale, from the scaled origin.
    QRect pixelArea(QSizeF scale) const;
    /// The raster of `part` of those pixels, or of them all when it is empty.
    std::shared_ptr<const Raster> raster(QSizeF scale, const QRect& part = {}) const;
    /// A raster of this scale that holds `part`, or all, if there is one already.
    std::shared_ptr<const Raster> existingRaster(QSizeF scale, const QRect& part = {}) const;
    /// Makes the raster that raster() would make, for a paint that is to come; null if there is one already. Until
    /// shown(), only its holders keep it.
    std::shared_ptr<const Raster> prepareRaster(QSizeF scale, const QRect& part = {}) const;
    /// Tells that `raster` is being painted, which a raster made ahead waited for.
    static void shown(const std::shared_ptr<const Raster>& raster);

private:
    Raster rasterize(QSizeF scale, const QRect& part = {}) const;

    std::shared_ptr<VectorDocument> _document;
    QString _id;
    QRectF _bounds;
    mutable std::vector<std::weak_ptr<const Raster>> _rasters;
    mutable Raster _coverage;
};

/// Whether a raster made for one scale serves for the other, pixel for pixel.
bool isSameScale(QSizeF first, QSizeF second);

}  // namespace tidewheel::inline runtime
