#include "stage/display/EncodedImage.h"

#include "core/core/Log.h"

#include <QBuffer>
#include <QCache>
#include <QImageReader>

namespace tidewheel::inline runtime {
namespace {

constexpr Logger logger("EncodedImage");

struct Decoded {
    const void* file;
    QSize size;

    bool operator==(const Decoded&) const = default;
};

size_t qHash(const Decoded& key, size_t seed = 0) {
    return qHashMulti(seed, key.file, key.size.width(), key.size.height());
}

// The decoded pixels of pictures that are alive, at the two sizes that each was last shown at, the least recently used
// dropped first. A picture that moves between two sizes is thus decoded once for each.
QCache<Decoded, QImage>& decodedImages() {
    constexpr qsizetype BYTES_KEPT = 24 << 20;
    static Immortal<QCache<Decoded, QImage>> cache(BYTES_KEPT);
    return *cache;
}

// About fifteen milliseconds of decoding, enough for the three photos of a round that appear together. A picture that
// only changes its size has a stand-in to show meanwhile, so it gets about five of them. The first picture of a frame
// is always decoded, however large.
constexpr qint64 PIXELS_A_FRAME = 900'000;
constexpr qint64 PIXELS_FOR_NEW_SIZES = 300'000;
constexpr qint64 UNLIMITED = -1;
qint64 pixelsAllowed = PIXELS_A_FRAME;
qint64 pixelsLeft = UNLIMITED;
bool hasDecoded = false;

}  // namespace

std::optional<EncodedImage> EncodedImage::read(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!reader.canRead() || size.isEmpty())
        return std::nullopt;
    auto file = std::make_shared<File>();
    file->bytes = bytes;
    file->size = size;
    file->density = std::max(1.0, reader.text("Density").toDouble());
    return EncodedImage(std::move(file));
}

EncodedImage::File::~File() {
    for (const QSize& size : std::as_const(sizes))
        decodedImages().remove({this, size});
}

const QImage* EncodedImage::kept(QSize size) const {
    return decodedImages().object({_file.get(), size.isValid() ? size : _file->size});
}

QImage EncodedImage::pixels(QSize size) const {
    if (const QImage* image = kept(size))
        return *image;
    if (_file->damaged)
        return {};
    QImage image = QImage::fromData(_file->bytes).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (pixelsLeft != UNLIMITED) {
        pixelsLeft = std::max<qint64>(0, pixelsLeft - qint64(_file->size.width()) * _file->size.height());
        hasDecoded = true;
    }
    if (image.size() != _file->size) {
        _file->damaged = true;
        logger.warn("a picture of {0} bytes is damaged", _file->bytes.size());
        return {};
    }
    if (size.isValid() && size != image.size())
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Two sizes at most, so that a picture that is animated keeps no trail of them.
    _file->sizes.removeOne(image.size());
    if (_file->sizes.size() == 2)
        decodedImages().remove({_file.get(), _file->sizes.takeFirst()});
    _file->sizes.append(image.size());
    decodedImages().insert({_file.get(), image.size()}, new QImage(image), image.sizeInBytes());
    return image;
}

bool EncodedImage::mayDecodeNow(QSize size) const {
    if (pixelsLeft == UNLIMITED || !hasDecoded || _file->damaged || kept(size))
        return true;
    const qint64 cost = qint64(_file->size.width()) * _file->size.height();
    const qint64 spent = pixelsAllowed - pixelsLeft;
    return standIn().isNull() ? cost <= pixelsLeft : spent + cost <= PIXELS_FOR_NEW_SIZES;
}

QImage EncodedImage::standIn() const {
    for (qsizetype i = _file->sizes.size() - 1; i >= 0; --i) {
        if (const QImage* image = kept(_file->sizes[i]))
            return *image;
    }
    return {};
}

EncodedImage::FrameAllowance::FrameAllowance(bool isBusy) {
    pixelsAllowed = isBusy ? PIXELS_FOR_NEW_SIZES : PIXELS_A_FRAME;
    pixelsLeft = pixelsAllowed;
    hasDecoded = false;
}

EncodedImage::FrameAllowance::~FrameAllowance() {
    pixelsLeft = UNLIMITED;
}

}  // namespace tidewheel::inline runtime
