/*
 * Builds a planet's view from a picture and a title, and lays a tag over it. Nothing is loaded
 * until the view is on the stage; from then on, refreshing compares the item with what was last
 * asked for and changes the rest. A picture that fails gives way to the shipped one, through the
 * same loading path. The tagger loads its own image once, at the first decoration, and then goes
 * over the renderers it knows.
 */
#include "framework/razover/planet/PlanetDockItemRenderer.h"

#include "appbase/common/device/DeviceNames.h"
#include "appbase/moxcommon/cache/FileContentCache.h"
#include "core/io/Files.h"
#include "framework/razover/MoxFiltersDecorator.h"
#include "stage/display/TextField.h"
#include "stage/tween/Tween.h"

namespace tidewheel::razover {
namespace {

using moxcommon::MoxCacheUtils;

constexpr DropShadowFilter TITLE_SHADOW{.distance = 5, .angle = 45, .alpha = 0.3, .blurX = 5, .blurY = 5};
// From the bottom of the planet's picture to that of its tag.
constexpr double TAG_RISE = 50;

// The address comes from the server, which may name the web or a shipped file, and nothing else on the device.
bool mayLoad(const QString& address) {
    // Anything with a colon that is not remote is refused, which covers other schemes and drive
    // letters. A relative path must also resolve inside the application folder.
    return Files::isRemote(address) ||
           (!address.contains(':') && Files::pathInside(Files::applicationFolder(), address).has_value());
}

void discard(Ref<Bitmap>& picture) {
    if (const auto discarded = std::exchange(picture, nullptr)) {
        // Running tweens are ended first, or they would go on changing a picture that is no longer
        // shown.
        Tween::killTweensOf(discarded);
        discarded->removeFromParent();
    }
}

}  // namespace

PlanetDockItemRenderer::PlanetDockItemRenderer(QString deviceFamily) : _deviceFamily(std::move(deviceFamily)) {
    setSize(MINIMUM_SIZE);
}

void PlanetDockItemRenderer::setData(Ref<IDockItemRendererData> data) {
    BaseDockItemRenderer::setData(std::move(data));
    // Without a view there is nothing to update yet; the refresh comes when the view is added to
    // the stage.
    if (_view)
        refresh();
}

void PlanetDockItemRenderer::dispose() {
    if (_view)
        _view->removeEventListeners(this);
    dropPicture();
    discard(_title);
    BaseDockItemRenderer::dispose();
}

Ref<Sprite> PlanetDockItemRenderer::createView() {
    const auto view = BaseDockItemRenderer::createView();
    view->addEventListener(Event::ADDED_TO_STAGE, this, &PlanetDockItemRenderer::refresh);
    return view;
}

void PlanetDockItemRenderer::applyProperties() {
    _view->setPosition(position());
    const QPointF scale(scaleX(), scaleY());
    // The remembered scale is empty for a new picture, so its first scale starts a tween too.
    // After that, a mere change of position leaves a running spring alone.
    if (_image && std::exchange(_imageScale, scale) != scale) {
        Tween::killTweensOf(_image);
        Tween::to(_image, 1s)
            .scaleX(scale.x())
            .scaleY(scale.y())
            .ease(Ease::OutElastic)
            .onComplete(this, &PlanetDockItemRenderer::placeTitle);
    }
    placeTitle();
}

void PlanetDockItemRenderer::invalidateLayout() {
    QRectF bounds;
    for (const auto& part : {_image, _title}) {
        if (part)
            bounds |= part->getBounds(_view);
    }
    // The size does not fall below the minimum in either direction: bounds of 120 by 180 give 150
    // by 180. It is set before the title is placed, which relies on it while there is no picture.
    setSize(bounds.size().expandedTo(MINIMUM_SIZE));
    placeTitle();
    BaseDockItemRenderer::invalidateLayout();
}

// Changes only what differs from the item, so it may run at every arrival on the stage.
void PlanetDockItemRenderer::refresh() {
    if (!_view->stage())
        return;
    const auto planet = as<PlanetDockItemRendererData>(data());
    _view->setName(planet ? "planet" + planet->id : QString());
    showTitle(planet ? planet->title : QString());

    const auto iconUrl = planet ? planet->iconUrl : std::nullopt;
    // An unchanged address ends here even if its loading failed, so returning to the stage does
    // not ask again. An item that has no address at first ends here too.
    if (std::exchange(_iconUrl, iconUrl) == iconUrl)
        return;
    dropPicture();
    if (iconUrl)
        load(*iconUrl);
}

void PlanetDockItemRenderer::showTitle(const QString& text) {
    if (std::exchange(_titleText, text) == text)
        return;
    discard(_title);
    if (text.isEmpty())
        return;
    const double size = _deviceFamily == app::common::DeviceFamily::PHONE ? 24 : 16;
    const auto words = make<TextField>(text, TextFormat{.size = size, .color = 0xFFFFFF, .bold = true});
    // The words and their shadow are drawn into a bitmap once, so a new text needs a new title.
    _title = MoxFiltersDecorator::drawFiltered(*words, {TITLE_SHADOW});
    _title->setName(TITLE);
    _title->setPosition({});
    _view->addChild(_title);
    invalidateLayout();
}

void PlanetDockItemRenderer::placeTitle() {
    if (!_title)
        return;
    _title->setScale(_image ? 1 / _image->scaleX() : 1);
    const int planetWidth = int(_image ? _image->width() : width());
    const int planetHeight = int(_image ? _image->height() : height());
    // The title is centred across the planet, with its middle on the lower edge. For a planet of
    // 150 by 150 and a title of 80 by 20 that is (35, 140).
    _title->setPosition({(planetWidth - _title->width()) / 2, planetHeight - _title->height() / 2});
}

void PlanetDockItemRenderer::load(const QString& address) {
    // Kept for later: dropping the picture removes the cache entry by this address, and a failure
    // compares it with the shipped one.
    _address = address;
    if (mayLoad(address))
        _request = MoxCacheUtils::fileContentCache()->load(address);
    // A refused address leaves no request and counts as a failure. A request that has already
    // ended is handled at once, as waiting for its event could last forever.
    if (!_request || _request->complete() || _request->failed())
        return onLoadEnded();
    _request->addEventListener(Event::COMPLETE, this, &PlanetDockItemRenderer::onLoadEnded);
    _request->addEventListener(ErrorEvent::IO_ERROR, this, &PlanetDockItemRenderer::onLoadEnded);
}

void PlanetDockItemRenderer::onLoadEnded() {
    const auto picture = _request ? _request->picture() : nullptr;
    // A drawing is no still picture: it may move, and may name other files.
    if (const QImage pixels = picture ? picture->bitmap() : QImage(); !pixels.isNull()) {
        // The second argument is the number of pixels per unit of length: 300 pixels for a picture
        // 150 wide give 2.
        _image = make<Bitmap>(make<BitmapData>(pixels, pixels.width() / picture->size().width()));
        _image->setName(IMAGE);
        // The lowest place keeps the picture under a title or tag that is already there.
        _view->addChildAt(_image, 0);
        return invalidateLayout();
    }
    // This clears the failed request before the next load, which would otherwise mistake it for
    // its own if the new address is refused.
    dropPicture();
    const auto planet = as<PlanetDockItemRendererData>(data());
    // The comparison ends the chain: when the shipped picture fails as well, the addresses match
    // and nothing more is tried.
    if (planet && !planet->localIconUrl.isEmpty() && planet->localIconUrl != _address)
        load(planet->localIconUrl);
}

void PlanetDockItemRenderer::dropPicture() {
    if (const auto request = std::exchange(_request, nullptr)) {
        request->removeEventListeners(this);
        MoxCacheUtils::fileContentCache()->removeCacheEntry(_address);
    }
    discard(_image);
    _imageScale.reset();
}

Ref<IDockItemRenderer> PlanetDockItemRendererFactory::create(Ref<IDockItemRendererData> data) {
    const auto renderer = make<PlanetDockItemRenderer>(_deviceFamily);
    renderer->setData(std::move(data));
    return renderer;
}

void TagImagePlanetDockItemRendererDecorator::internalDecorate(IDockItemRenderer& renderer) {
    // The first decoration only starts the loading. Its completion decorates the renderers again,
    // this one included if it is still among them.
    if (!_loader)
        return load();
    const auto loaded = as<Bitmap>(_loader->content());
    const DisplayObject* planet = renderer.view()->getChildByName(PlanetDockItemRenderer::IMAGE);
    // Either picture may still be missing; the renderer then stays without a new tag until it is
    // decorated again.
    if (!loaded || !planet)
        return;
    // Decorating again moves the existing tag instead of adding a second one.
    Ref<DisplayObject> tag = renderer.view()->getChildByName(TAG);
    if (!tag) {
        tag = make<Bitmap>(loaded->bitmapData());
        tag->setName(TAG);
    }
    // For a planet of 200 by 200 at the origin and a tag of 80 by 30, the tag goes to (60, 120).
    tag->setPosition(planet->position() +
                     QPointF((planet->width() - tag->width()) / 2, planet->height() - TAG_RISE - tag->height()));
    renderer.view()->addChild(tag);
}

void TagImagePlanetDockItemRendererDecorator::internalDisposeItemRenderer(IDockItemRenderer& renderer) {
    renderer.view()->removeChild(renderer.view()->getChildByName(TAG));
}

void TagImagePlanetDockItemRendererDecorator::internalDispose() {
    if (const auto loader = std::exchange(_loader, nullptr))
        loader->close();
}

void TagImagePlanetDockItemRendererDecorator::load() {
    _loader = make<Loader>();
    _loader->addEventListener(Event::COMPLETE, this, &TagImagePlanetDockItemRendererDecorator::onLoaded);
    _loader->addEventListener(ErrorEvent::IO_ERROR, this, [this] { _loader.reset(); });
    _loader->load(_address);
}

void TagImagePlanetDockItemRendererDecorator::onLoaded() {
    for (const auto& renderer : _renderers)
        internalDecorate(*renderer);
}

}  // namespace tidewheel::razover
