#pragma once

// Shows an app as a planet with its title under it, from the moment its view reaches the stage, and tags it.

#include "framework/razover/planet/PlanetItems.h"
#include "stage/clip/Loader.h"
#include "stage/display/Bitmap.h"
#include "toolkit/picture/ContentCache.h"

namespace tidewheel::razover {

class PlanetDockItemRenderer : public BaseDockItemRenderer {
public:
    // The names of the view's children.
    static constexpr auto IMAGE = "image";
    static constexpr auto TITLE = "title";
    static constexpr QSizeF MINIMUM_SIZE{150, 150};

    // Titles are larger on a phone.
    explicit PlanetDockItemRenderer(QString deviceFamily = {});

    void setData(Ref<IDockItemRendererData> data) override;
    // Whether the planet's picture shows.
    bool ready() const { return _image != nullptr; }
    void dispose() override;

protected:
    Ref<Sprite> createView() override;
    // Only the picture takes the scale, and springs to it.
    void applyProperties() override;
    void invalidateLayout() override;

private:
    void refresh();
    void showTitle(const QString& text);
    void placeTitle();
    void load(const QString& address);
    void onLoadEnded();
    void dropPicture();

    QString _deviceFamily;
    // What the item asks for, and what is being loaded for it: that, or the shipped picture.
    std::optional<QString> _iconUrl;
    QString _address;
    Ref<toolkit::ContentRequest> _request;
    Ref<Bitmap> _image;
    std::optional<QPointF> _imageScale;
    QString _titleText;
    Ref<Bitmap> _title;
};

class PlanetDockItemRendererFactory : public IDockItemRendererFactory {
public:
    explicit PlanetDockItemRendererFactory(QString deviceFamily = {}) : _deviceFamily(std::move(deviceFamily)) {}

    Ref<IDockItemRenderer> create(Ref<IDockItemRendererData> data) override;
    void release(IDockItemRenderer&) override {}

private:
    QString _deviceFamily;
};

// Lays one picture, loaded once, over the planet of each renderer.
class TagImagePlanetDockItemRendererDecorator : public BaseDockItemRendererDecorator {
public:
    static constexpr auto TAG = "tag";

    explicit TagImagePlanetDockItemRendererDecorator(QString address) : _address(std::move(address)) {}

protected:
    void internalDecorate(IDockItemRenderer& renderer) override;
    void internalDisposeItemRenderer(IDockItemRenderer& renderer) override;
    void internalDispose() override;

private:
    void load();
    void onLoaded();

    QString _address;
    // Null again after a failure, so that the next decoration tries anew.
    Ref<Loader> _loader;
};

}  // namespace tidewheel::razover
