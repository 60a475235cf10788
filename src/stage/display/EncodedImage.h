#pragma once

// A picture file kept as it came, and decoded only when its pixels are wanted, at the size wanted. The decoded pixels
// of all of them share one cache of bounded size, which keeps for each file the size last asked for; so a picture that
// is loaded but not shown costs no more than its file, and one that is shown small no more than what is shown.
//
// A picture read from a file is read again whenever it is decoded, so that its bytes take no memory meanwhile. One of
// more than one pixel a unit may have a plain-size copy beside it, "X@1x.png" for "X.png": where it is shown no larger
// than that copy, the copy is decoded instead, which takes a fraction of the time.
//
// Decoding is slow next to drawing (a photo takes milliseconds), so while the window paints a frame, it decodes only so
// much; a picture that must wait says so, and the caller shows it in a later frame.
//
// The launch picture is wanted by the very first frame, so its decoding may begin on a thread of its own while the
// program starts; the first decoding of that file then takes those pixels instead of reading the file again.

#include <QByteArray>
#include <QImage>

#include <memory>

class QImageReader;

namespace tidewheel::inline runtime {

class EncodedImage {
public:
    // Empty when the bytes are no picture. Only the header is read: the rest is checked when it is decoded.
    static std::optional<EncodedImage> read(const QByteArray& bytes);
    // The same for a file, with its plain-size copy if it has one.
    static std::optional<EncodedImage> open(const QString& path);

    // Begins to decode the file at `path` on another thread, or its plain-size copy if that is at least `shown`. A
    // guess: where the picture is wanted from another file, or not at all, the pixels go unused.
    static void decodeAhead(const QString& path, QSize shown);
    // Lets go of pixels decoded ahead that no one took.
    static void dropDecodedAhead();

    QSize pixelSize() const { return _file->size; }
    // Pixels to one unit, from the file's "Density" text.
    double density() const { return _file->density; }

    // Premultiplied, smoothly scaled to `size` (by default the file's own); null when the file turns out damaged,
    // which is logged once.
    QImage pixels(QSize size = {}) const;
    // False when the window is painting, the pixels at that size are not at hand, and this frame has decoded its
    // share, which is smaller for a picture that has a stand-in: then try again in the next frame.
    bool mayDecodeNow(QSize size = {}) const;
    // Decodes the pixels at `size` ahead of the frame that is to paint them, and gives what lets go of them after that
    // frame unless it took them; null when there is nothing to decode. Only for a picture that has no pixels yet. The
    // frame takes them as if it decoded them then: they count against its share, and wait if that is spent.
    std::shared_ptr<const void> decodeForFrame(QSize size) const;
    // The pixels last decoded at any size, without decoding; null when there are none. A picture that waits for its
    // turn shows these meanwhile, so that one which grows or shrinks does not blink out.
    QImage standIn() const;

    // Limits the decoding for as long as it lives; the window holds one while it paints a frame. A busy frame, one
    // that has done much else before it paints, decodes only as much as any frame decodes of new sizes.
    class FrameAllowance {
    public:
        explicit FrameAllowance(bool isBusy = false);
        ~FrameAllowance();
        FrameAllowance(const FrameAllowance&) = delete;
        FrameAllowance& operator=(const FrameAllowance&) = delete;
    };

private:
    struct File {
        ~File();

        // Empty for a file that is read again at each decoding.
        QByteArray bytes;
        QString path;
        QSize size;
        double density = 1;
        mutable bool damaged = false;
        // Those that may be in the cache, the one used last at the end, with the time of its last use.
        struct Kept {
            QSize size;
            double usedAt = 0;
        };
        mutable QList<Kept> sizes;
        std::shared_ptr<const File> plainSize;
    };

    explicit EncodedImage(std::shared_ptr<const File> file) : _file(std::move(file)) {}

    static std::shared_ptr<File> readHeader(QImageReader& reader);
    // This picture, or its plain-size copy where that is large enough for `size`.
    EncodedImage sourceFor(QSize size) const;
    QImage decode(QSize size) const;
    // Reads and scales the pixels and puts them in the cache, as what is kept for no size yet.
    QImage decodeAnew(QSize size) const;
    void countDecoding() const;
    // Whether the kept pixels at `size` were decoded ahead, and not yet taken.
    bool isAwaitingFrame(QSize size) const;
    QImage readPixels() const;
    const QImage* kept(QSize size) const;
    void keep(const QImage& image) const;
    // Drops the other size of each picture whose other size has not been used for a while.
    static void letGoOfUnusedSizes();

    std::shared_ptr<const File> _file;
};

}  // namespace tidewheel::inline runtime
