#pragma once

// The expansion manager's pop-ups, centred on their origin. On any of them the back key leaves the application.

#include "appbase/common/expansion/ExpansionError.h"
#include "appbase/moxcommon/asset/XmlAssetManager.h"
#include "stage/display/InputEvents.h"
#include "stage/display/Shape.h"
#include "stage/display/TextField.h"
#include "toolkit/Component.h"

namespace tidewheel::app::common {

class ExpansionProgressBar : public Sprite {
public:
    ExpansionProgressBar(double width, double height, QRgb background, QRgb fill);

    void update(double fraction) { _fill->setScaleX(fraction); }

private:
    Ref<Shape> _fill = make<Shape>();
};

// A message and one button.
class ExpansionPopup : public toolkit::Component {
public:
    ExpansionPopup();

    // Holds the pictures "popup" and "button". Set it before the pop-up is shown.
    const Ref<moxcommon::XmlAssetManager>& assetManager() const { return _assetManager; }
    void setAssetManager(Ref<moxcommon::XmlAssetManager> manager) { _assetManager = std::move(manager); }

    // The id stands in for a missing text.
    void setContent(const ExpansionError& error);

    template <class Owner, class Function>
    void addButtonListener(Owner* owner, Function handler) {
        _button->addEventListener(MouseEvent::CLICK, owner, std::move(handler));
    }
    void removeButtonListener(const Object* owner) { _button->removeEventListeners(owner); }

protected:
    void createChildren() override;
    // Adds what lies under the message.
    virtual void createControl(const QRectF& panel);

private:
    Ref<DisplayObject> picture(const QString& id, QSizeF usualSize, QRgb usualColor) const;
    void onKeyDown(const KeyboardEvent& event);

    Ref<moxcommon::XmlAssetManager> _assetManager;
    Ref<TextField> _message;
    Ref<Sprite> _button = make<Sprite>();
    Ref<TextField> _label;
};

// A message and a progress bar, without a button.
class ExpansionDownloaderPopup : public ExpansionPopup {
public:
    void updateProgress(double fraction);

private:
    void createControl(const QRectF& panel) override;

    Ref<ExpansionProgressBar> _bar;
};

}  // namespace tidewheel::app::common
