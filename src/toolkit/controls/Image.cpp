/*
 * Asks the content cache for a source and paints the picture that the request comes to hold. The
 * picture may be there at once or arrive with the request's Event::COMPLETE; both ways lead to
 * onLoaded(), which measures and paints again. After a failure picture() stays null, and nothing
 * is drawn.
 */
#include "toolkit/controls/Image.h"

#include "core/core/Scheduler.h"

namespace tidewheel::toolkit {

Image::Image(const QString& source, Fill fill) : _fill(fill) {
    addStyleKind("Image");
    setSource(source);
}

void Image::setSource(const QString& source) {
    // After a failure the same source is worth another attempt.
    if (source == _source && !(_request && _request->failed()))
        return;
    // Other holders may share the former request, so it can still finish and would then report a
    // picture that is no longer shown here.
    if (_request)
        _request->removeEventListeners(this);
    _source = source;
    _request = source.isEmpty() ? nullptr : _cache->load(source);
    invalidateSize();
    redraw();
    if (picture())
        onLoaded();
    else if (_request)
        _request->addEventListener(Event::COMPLETE, this, &Image::onLoaded);
}

void Image::setFill(Fill fill) {
    _fill = fill;
    redraw();
}

void Image::onLoaded() {
    invalidateSize();
    redraw();
    dispatchEvent(Event(Event::COMPLETE));
}

QSizeF Image::measure() {
    const QSizeF natural = pictureSize();
    if (natural.isEmpty() || _fill != Fill::Fit)
        return natural;
    // A picture of 400 by 300 with a preferred width of 200 measures 200 by 150.
    if (hasOwnSize(Qt::Horizontal))
        return natural * (preferredSize().width() / natural.width());
    return hasOwnSize(Qt::Vertical) ? natural * (preferredSize().height() / natural.height()) : natural;
}

void Image::draw(QPainter& painter) const {
    const Ref<Picture> shown = picture();
    if (!shown)
        return;
    QRectF target({}, _fill == Fill::Fit ? shown->size().scaled(size(), Qt::KeepAspectRatio) : size());
    target.moveCenter(area().center());
    if (_fill == Fill::Repeat ? shown->drawRepeated(painter, area()) : shown->draw(painter, target))
        return;
    // The bitmap waits for its turn to be decoded.
    Scheduler::post([self = Weak<const Image>(this)] {
        if (const auto image = self.lock())
            const_cast<Image&>(*image).redraw();
    });
}

}  // namespace tidewheel::toolkit
