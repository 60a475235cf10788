#include "appbase/common/expansion/ExpansionPopups.h"

#include "appbase/moxcommon/utils/KeyboardUtils.h"
#include "core/system/NativeApplication.h"
#include "stage/display/Stage.h"

namespace tidewheel::app::common {
namespace {

constexpr double MARGIN = 20;
constexpr int BACK_KEY_PRIORITY = 1000;

void fillBox(Graphics& graphics, QSizeF size, QRgb color) {
    graphics.beginFill(color);
    graphics.drawRect(0, 0, size.width(), size.height());
    graphics.endFill();
}

}  // namespace

ExpansionProgressBar::ExpansionProgressBar(double width, double height, QRgb background, QRgb fill) {
    fillBox(graphics(), {width, height}, background);
    fillBox(_fill->graphics(), {width, height}, fill);
    _fill->setName("fill");
    addChild(_fill);
    update(0);
}

ExpansionPopup::ExpansionPopup()
    : _message(make<TextField>(QString(), TextFormat{.size = 16, .color = 0xFFFFFF, .bold = true})),
      _label(
          make<TextField>(QString(), TextFormat{.size = 13, .bold = true, .align = Qt::AlignHCenter | Qt::AlignTop})) {
    setName("expansionPopup");
    _button->setName("btnExpansion");
    addEventListener(Event::ADDED_TO_STAGE, this, [this] {
        stage()->addEventListener(KeyboardEvent::KEY_DOWN, this, &ExpansionPopup::onKeyDown,
                                  {.priority = BACK_KEY_PRIORITY});
    });
    addEventListener(Event::REMOVED_FROM_STAGE, this, [this] {
        Stage::instance().removeEventListener(KeyboardEvent::KEY_DOWN, this, &ExpansionPopup::onKeyDown);
    });
}

void ExpansionPopup::setContent(const ExpansionError& error) {
    _message->setText(error.text.isEmpty() ? error.id : error.text);
    _label->setText(error.buttonText.isEmpty() ? error.id : error.buttonText);
}

void ExpansionPopup::createChildren() {
    const auto background = picture("popup", {400, 200}, 0x14508C);
    const QRectF panel(-background->width() / 2, -background->height() / 2, background->width(), background->height());
    background->setPosition(panel.topLeft());
    addChild(background);
    _message->setBox(panel.adjusted(MARGIN, MARGIN, -MARGIN, -MARGIN));
    addChild(_message);
    createControl(panel);
}

void ExpansionPopup::createControl(const QRectF& panel) {
    const auto face = picture("button", {176, 40}, 0xFFD23F);
    _label->setBox(QRectF(MARGIN, 10, face->width() - 2 * MARGIN, face->height() - 10));
    _button->addChild(face);
    _button->addChild(_label);
    _button->setPosition({-face->width() / 2, panel.bottom() - MARGIN - face->height()});
    addChild(_button);
}

// A picture that failed to load must not leave the message unreadable, or the button out of reach.
Ref<DisplayObject> ExpansionPopup::picture(const QString& id, QSizeF usualSize, QRgb usualColor) const {
    if (const auto loaded = _assetManager ? _assetManager->getAssetBitmap(id) : nullptr)
        return make<Bitmap>(loaded->bitmapData());
    const auto plain = make<Shape>();
    fillBox(plain->graphics(), usualSize, usualColor);
    return plain;
}

void ExpansionPopup::onKeyDown(const KeyboardEvent& event) {
    if (moxcommon::KeyboardUtils::takeBackKey(event))
        NativeApplication::instance().exit();
}

void ExpansionDownloaderPopup::createControl(const QRectF& panel) {
    const double width = panel.width() - 60;
    _bar = make<ExpansionProgressBar>(width, 20, 0x3DAFEE, 0xDDF4FF);
    _bar->setPosition({-width / 2, 10});
    addChild(_bar);
}

void ExpansionDownloaderPopup::updateProgress(double fraction) {
    if (_bar)
        _bar->update(fraction);
}

}  // namespace tidewheel::app::common
