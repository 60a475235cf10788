#pragma once

// QPainter::drawImage, by the cheapest route. Left to itself Qt smooths even a picture that it only has to copy, and
// shares all such work among its thread pool; for sprites, the waking and waiting costs several times the work.

#include <QImage>
#include <QRectF>
#include <QTransform>

#include <optional>

class QPainter;

namespace tidewheel::inline runtime {

// A picture resampled for one scale and angle, kept by whoever draws it for when it comes back to them: art that goes
// back and forth between two poses, such as a button that blinks between two sizes, is then only copied. Until a pose
// has been seen in a few frames the picture is resampled straight onto the screen, so that art that turns from frame to
// frame pays for no copy that is never used again. A turned picture that has turned so little since it was drawn that
// its corners have moved by less than half a pixel, as a slowly turning sun does from frame to frame, is drawn as it
// was.
class ResampledPicture {
public:
    void clear() { *this = {}; }
    // Whether it holds a copy, rather than only the pose that it saw last.
    bool isKept() const { return !_copy.isNull(); }
    // Starts another frame: a pose that one frame draws in several patches has been seen once.
    static void nextFrame();
    // While one lives, what is drawn is the stage's own picture, whose turned poses the frames after it may keep. Any
    // other picture, such as a snapshot of some art, is drawn as asked and leaves them alone.
    class StagePainting {
    public:
        explicit StagePainting(bool isStage);
        ~StagePainting();
        StagePainting(const StagePainting&) = delete;
        StagePainting& operator=(const StagePainting&) = delete;

    private:
        bool _wasStage;
    };

private:
    friend void drawPicture(QPainter& painter, const QRectF& area, const QImage& image, ResampledPicture* kept,
                            const QRect& opaque);
    friend bool drawsAlike(const QRectF& area, const QImage& image, const QTransform& before, const QTransform& after,
                           const ResampledPicture* kept);
    // The placement to draw the picture with, given the one that is asked for.
    QTransform pose(const QTransform& asked, const QImage& image);
    void draw(QPainter& painter, const QTransform& matrix, const QImage& image);
    void keep(const QPainter& painter, const QTransform& matrix, const QImage& image);

    qint64 _source = 0;
    QTransform _matrix;
    int _sightings = 1;
    quint64 _frame = 0;
    QImage _copy;
    QPoint _corner;
    // Whether the pose that is followed is the stage's, and whether it is smoothed.
    bool _followsStage = false;
    bool _isSmooth = false;
    // The placement that the picture was last turned to, and the picture.
    std::optional<QTransform> _turned;
    qint64 _turnedSource = 0;
};

// A picture that appears upright at its own size is moved to a whole pixel. One that must be resampled is resampled
// through `kept` if it is given. `opaque`, the picture's opaqueArea() if it is known, lets the pixels in it be copied
// rather than blended.
void drawPicture(QPainter& painter, const QRectF& area, const QImage& image, ResampledPicture* kept = nullptr,
                 const QRect& opaque = {});
// Where drawPicture() copies a picture of `size` pixel for pixel under the painter's transform `outer`, in the
// device's pixels; none where it would resample it.
std::optional<QRect> copiedPixels(const QRectF& area, QSize size, const QTransform& outer);
// A rectangle of the picture's pixels, as wide as the opaque run through its middle and as tall as the rows that are
// opaque all along that run, none of which lets what lies beneath show; empty when the middle pixel does. So a clear
// margin or a smoothed outline is left outside. It looks at the pixels of a picture that has alpha.
QRect opaqueArea(const QImage& image);
// Whether drawPicture() gives the same pixels for the picture under `after` as it gave under `before`, the transform of
// the painter that it was drawn under last, through `kept` if it is given.
bool drawsAlike(const QRectF& area, const QImage& image, const QTransform& before, const QTransform& after,
                const ResampledPicture* kept = nullptr);

}  // namespace tidewheel::inline runtime
