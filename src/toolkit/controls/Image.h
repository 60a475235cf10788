#pragma once

// Shows a picture by its path in the application or its address. It measures as the picture does, once that is there,
// and then sends Event::COMPLETE; a picture that cannot be had leaves it empty.

#include "toolkit/Component.h"
#include "toolkit/picture/ContentCache.h"

namespace tidewheel::toolkit {

class Image : public Component {
public:
    // `Fit` keeps the proportions and centres the picture.
    enum class Fill { Fit, Stretch, Repeat };

    explicit Image(const QString& source = {}, Fill fill = Fill::Fit);

    const QString& source() const { return _source; }
    // The same source again loads nothing; an empty one clears the image.
    void setSource(const QString& source);
    // For the sources that are set afterwards.
    void setContentLoader(ContentCache* cache) { _cache = cache; }
    void setFill(Fill fill);

    Ref<Picture> picture() const { return _request ? _request->picture() : nullptr; }
    // Empty until the picture is there.
    QSizeF pictureSize() const { return picture() ? picture()->size() : QSizeF(0, 0); }

protected:
    QSizeF measure() override;
    void draw(QPainter& painter) const override;
    bool isSolid() const override { return true; }

private:
    void onLoaded();

    QString _source;
    Fill _fill;
    Ref<ContentCache> _cache = &ContentCache::shared();
    Ref<ContentRequest> _request;
};

}  // namespace tidewheel::toolkit
