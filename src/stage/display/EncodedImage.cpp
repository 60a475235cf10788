#include "stage/display/EncodedImage.h"

#include "core/core/Clock.h"
#include "core/core/Log.h"
#include "core/core/Scheduler.h"
#include "core/system/Memory.h"

#include <QBuffer>
#include <QCache>
#include <QFileInfo>
#include <QImageReader>

#include <future>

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
// dropped first. A picture that moves between two sizes is thus decoded once for each; one that stays at one size
// lets go of the other after a few seconds, such as a photo that grew past its size as it appeared.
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
constexpr double UNUSED_SIZE_LIFETIME = 4000;
bool isLettingGoOfUnusedSizes = false;
qint64 pixelsAllowed = PIXELS_A_FRAME;
qint64 pixelsLeft = UNLIMITED;
bool hasDecoded = false;
// Pixels in the cache that were decoded ahead of a frame, which has not taken them yet, and what decoding them cost.
struct AwaitingFrame {
    Decoded key;
    qint64 cost;
};
std::vector<AwaitingFrame>& awaitingFrame() {
    static Immortal<std::vector<AwaitingFrame>> awaiting;
    return *awaiting;
}

bool stopAwaitingFrame(const Decoded& key) {
    return std::erase_if(awaitingFrame(), [&](const AwaitingFrame& awaiting) { return awaiting.key == key; }) > 0;
}

// Where the plain-size copy of "X.png" would be.
QString plainSizePath(const QString& path) {
    return path.endsWith(".png") ? path.chopped(4) + "@1x.png" : QString();
}

// Pixels being decoded ahead from one of two files: a picture and its plain-size copy.
struct DecodedAhead {
    QString path;
    QString plainPath;
    std::future<std::pair<QString, QImage>> pixels;
};

std::optional<DecodedAhead>& decodedAhead() {
    static Immortal<std::optional<DecodedAhead>> ahead;
    return *ahead;
}

QImage readPremultiplied(const QString& path) {
    return QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

void EncodedImage::decodeAhead(const QString& path, QSize shown) {
    QString plainPath = plainSizePath(path);
    auto decode = [path, plainPath, shown] {
        const QSize plainSize = plainPath.isEmpty() ? QSize() : QImageReader(plainPath).size();
        const QString chosen =
            plainSize.isValid() && plainSize.width() >= shown.width() && plainSize.height() >= shown.height()
                ? plainPath
                : path;
        return std::pair(chosen, readPremultiplied(chosen));
    };
    decodedAhead() = DecodedAhead{path, std::move(plainPath), std::async(std::launch::async, decode)};
}

void EncodedImage::dropDecodedAhead() {
    decodedAhead().reset();
}

std::shared_ptr<EncodedImage::File> EncodedImage::readHeader(QImageReader& reader) {
    const QSize size = reader.size();
    if (!reader.canRead() || size.isEmpty())
        return nullptr;
    auto file = std::make_shared<File>();
    file->size = size;
    file->density = std::max(1.0, reader.text("Density").toDouble());
    return file;
}

std::optional<EncodedImage> EncodedImage::read(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    const std::shared_ptr<File> file = readHeader(reader);
    if (!file)
        return std::nullopt;
    file->bytes = bytes;
    return EncodedImage(file);
}

std::optional<EncodedImage> EncodedImage::open(const QString& path) {
    QImageReader reader(path);
    const std::shared_ptr<File> file = readHeader(reader);
    if (!file)
        return std::nullopt;
    file->path = path;
    if (const QString plainPath = plainSizePath(path); file->density > 1 && QFileInfo::exists(plainPath)) {
        const std::optional<EncodedImage> plain = open(plainPath);
        if (plain && plain->density() == 1 && plain->pixelSize() == (QSizeF(file->size) / file->density).toSize())
            file->plainSize = plain->_file;
    }
    return EncodedImage(file);
}

EncodedImage::File::~File() {
    for (const Kept& kept : std::as_const(sizes))
        decodedImages().remove({this, kept.size});
}

const QImage* EncodedImage::kept(QSize size) const {
    return decodedImages().object({_file.get(), size.isValid() ? size : _file->size});
}

EncodedImage EncodedImage::sourceFor(QSize size) const {
    const std::shared_ptr<const File>& plain = _file->plainSize;
    const bool fits = plain && !plain->damaged && size.isValid() && size.width() <= plain->size.width() &&
                      size.height() <= plain->size.height();
    return EncodedImage(fits ? plain : _file);
}

QImage EncodedImage::pixels(QSize size) const {
    const EncodedImage source = sourceFor(size);
    const QImage image = source.decode(size);
    return image.isNull() && source._file != _file ? decode(size) : image;
}

QImage EncodedImage::decode(QSize size) const {
    if (const QImage* image = kept(size)) {
        if (stopAwaitingFrame({_file.get(), image->size()}))
            countDecoding();
        keep(*image);
        return *image;
    }
    QImage image = decodeAnew(size);
    if (!image.isNull())
        keep(image);
    return image;
}

void EncodedImage::countDecoding() const {
    if (pixelsLeft != UNLIMITED) {
        pixelsLeft = std::max<qint64>(0, pixelsLeft - qint64(_file->size.width()) * _file->size.height());
        hasDecoded = true;
    }
}

bool EncodedImage::isAwaitingFrame(QSize size) const {
    const Decoded key{_file.get(), size.isValid() ? size : _file->size};
    return std::ranges::any_of(awaitingFrame(), [&](const AwaitingFrame& awaiting) { return awaiting.key == key; });
}

std::shared_ptr<const void> EncodedImage::decodeForFrame(QSize size) const {
    const EncodedImage source = sourceFor(size);
    if (source._file->damaged || source.kept(size) || !standIn().isNull())
        return nullptr;
    // No frame takes more than its share, and the first picture, however large.
    const qint64 cost = qint64(source._file->size.width()) * source._file->size.height();
    qint64 awaiting = 0;
    for (const AwaitingFrame& decoded : awaitingFrame())
        awaiting += decoded.cost;
    if (!awaitingFrame().empty() && awaiting + cost > PIXELS_A_FRAME)
        return nullptr;
    const QImage image = source.decodeAnew(size);
    if (image.isNull())
        return nullptr;
    const Decoded key{source._file.get(), image.size()};
    awaitingFrame().push_back({key, cost});
    return std::shared_ptr<const void>(source._file.get(), [file = source._file, key](const void*) {
        if (stopAwaitingFrame(key))
            decodedImages().remove(key);
    });
}

QImage EncodedImage::decodeAnew(QSize size) const {
    if (_file->damaged)
        return {};
    QImage image = readPixels();
    countDecoding();
    if (image.size() != _file->size) {
        _file->damaged = true;
        if (_file->path.isEmpty())
            logger.warn("a picture of {0} bytes is damaged", _file->bytes.size());
        else
            logger.warn("the picture {0} is damaged", _file->path);
        return {};
    }
    if (size.isValid() && size != image.size())
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // What was decoded ahead, if the cache let go of it since, is decoded anew now.
    stopAwaitingFrame({_file.get(), image.size()});
    decodedImages().insert({_file.get(), image.size()}, new QImage(image), image.sizeInBytes());
    return image;
}

void EncodedImage::keep(const QImage& image) const {
    QList<File::Kept>& sizes = _file->sizes;
    sizes.removeIf([&](const File::Kept& kept) { return kept.size == image.size(); });
    // Two sizes at most, so that a picture that is animated keeps no trail of them.
    if (sizes.size() == 2)
        decodedImages().remove({_file.get(), sizes.takeFirst().size});
    sizes.append({image.size(), Clock::now()});
    if (sizes.size() == 2 && !std::exchange(isLettingGoOfUnusedSizes, true))
        Scheduler::after(UNUSED_SIZE_LIFETIME, letGoOfUnusedSizes);
}

void EncodedImage::letGoOfUnusedSizes() {
    bool isAnyLeft = false;
    bool isAnyLetGo = false;
    for (const Decoded& key : decodedImages().keys()) {
        const auto* const file = static_cast<const File*>(key.file);
        if (file->sizes.size() < 2 || file->sizes.front().size != key.size)
            continue;
        if (Clock::now() - file->sizes.front().usedAt < UNUSED_SIZE_LIFETIME) {
            isAnyLeft = true;
            continue;
        }
        decodedImages().remove(key);
        file->sizes.removeFirst();
        isAnyLetGo = true;
    }
    isLettingGoOfUnusedSizes = isAnyLeft;
    if (isAnyLeft)
        Scheduler::after(UNUSED_SIZE_LIFETIME, letGoOfUnusedSizes);
    if (isAnyLetGo)
        returnFreedMemory();
}

QImage EncodedImage::readPixels() const {
    if (_file->path.isEmpty())
        return QImage::fromData(_file->bytes).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    std::optional<DecodedAhead>& ahead = decodedAhead();
    if (!ahead || (_file->path != ahead->path && _file->path != ahead->plainPath))
        return readPremultiplied(_file->path);
    auto [path, image] = ahead->pixels.get();
    ahead.reset();
    return path == _file->path ? image : readPremultiplied(_file->path);
}

bool EncodedImage::mayDecodeNow(QSize size) const {
    const EncodedImage source = sourceFor(size);
    if (pixelsLeft == UNLIMITED || !hasDecoded || source._file->damaged ||
        (source.kept(size) && !source.isAwaitingFrame(size)))
        return true;
    const qint64 cost = qint64(source._file->size.width()) * source._file->size.height();
    const qint64 spent = pixelsAllowed - pixelsLeft;
    return standIn().isNull() ? cost <= pixelsLeft : spent + cost <= PIXELS_FOR_NEW_SIZES;
}

QImage EncodedImage::standIn() const {
    for (const File* file : {_file.get(), _file->plainSize.get()}) {
        for (qsizetype i = file ? file->sizes.size() - 1 : -1; i >= 0; --i) {
            if (const QImage* image = decodedImages().object({file, file->sizes[i].size}))
                return *image;
        }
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
