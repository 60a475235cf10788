/*
 * Asks the user for a rating, through the native extension if a context can be created for it and
 * through a modal dialog otherwise. Either way the choice leaves as an event whose type is the
 * choice itself. The device's version only forwards calls and status codes. The dialog's version
 * keeps the open dialog, waits for it to leave the stage, reads its choice, reports it, and opens
 * the store page if the user agreed to rate.
 */
#include "family/ane/RateBox.h"

#include "core/system/NativeExtensions.h"
#include "core/system/UrlOpener.h"
#include "family/moxui/parent/config/SDKConfigProperty.h"
#include "family/moxui/parent/utils/GlobalResources.h"
#include "family/moxui/parent/utils/ParentContext.h"
#include "toolkit/Application.h"
#include "toolkit/PopUpManager.h"
#include "toolkit/Ui.h"

namespace tidewheel::ane {
namespace {

using namespace toolkit;

// The native side receives these by position, so the order matters; create() puts the store id
// before them and the thresholds after.
QList<Value> argumentsOf(const RateBoxTexts& texts) {
    return {texts.title, texts.message, texts.rateNowLabel, texts.declineLabel, texts.neverAgainlabel};
}

class DeviceRateBox : public RateBox {
public:
    explicit DeviceRateBox(Ref<ExtensionContext> extension) : _extension(std::move(extension)) {
        // The status code is used unchanged as the event type, so "rateSelected" reaches listeners
        // of RATE_SELECTED.
        _extension->addEventListener(StatusEvent::STATUS, this,
                                     [this](const StatusEvent& status) { dispatchEvent(Event(status.code())); });
    }

    bool isSupported() override { return _extension->call("isSupported").isTruthy(); }
    void showRatingPrompt(const RateBoxTexts& texts) override {
        _extension->call("showRatingPrompt", argumentsOf(texts));
    }
    void setAutoPrompt(bool on) override { _extension->call("setAutoPrompt", {on}); }
    void onLaunch() override { _extension->call("onLaunch"); }

    void create(const QString& storeId, const RateBoxTexts& texts, const RateBoxThresholds& after) override {
        // With the store id and five texts in front, these four take places 7 to 10 of the ten
        // arguments.
        const QList<Value> thresholds{after.minLaunchesTilPrompt, after.minEventsTilPrompt, after.minDaysTilPrompt,
                                      after.coolDownDays};
        _extension->call("create", QList<Value>{storeId} + argumentsOf(texts) + thresholds);
    }

private:
    Ref<ExtensionContext> _extension;
};

class RateDialog : public PopUpContainer {
public:
    explicit RateDialog(RateBoxTexts texts) : _texts(std::move(texts)) {}

    // Dismissing it with the back key counts as "later".
    const QString& choice() const { return _choice; }

    void updatePopUpPosition() override {
        // Rounding keeps the dialog on whole coordinates: with the middle at 512 and a width of
        // 401, 311.5 becomes 312.
        const QPointF middle = TopLevel::instance().screen().center();
        setX(std::round(middle.x() - width() / 2));
        setY(std::round(middle.y() - height() / 2));
    }

private:
    void createChildren() override {
        PopUpContainer::createChildren();
        setName("rateBox");
        setStyleName("dialog rateBox");
        ui::Children stars;
        for (int count = 0; count < 5; ++count)
            stars.append(ui::image(moxui::GlobalResources::STAR_ICON).size(48, 48));
        setContent(
            ui::column({
                           ui::row(stars).justify(Align::Center).gap(8),
                           ui::label(_texts.title).style("heading centered"),
                           ui::label(_texts.message).style("centered"),
                           button(_texts.rateNowLabel, RateBox::RATE_SELECTED).name("btnRateNow"),
                           button(_texts.declineLabel, RateBox::LATER_SELECTED).name("btnRateLater").style("secondary"),
                           button(_texts.neverAgainlabel, RateBox::NEVER_SELECTED)
                               .name("btnRateNever")
                               .style("link")
                               .centerX(),
                       })
                .style("form"));
    }

    ui::Element<Button> button(const QString& label, const QString& choice) {
        return ui::button(label).onClick(this, [this, choice] {
            // Stored before closing, because onDismissed() reads it once the dialog has left the
            // stage.
            _choice = choice;
            close();
        });
    }

    RateBoxTexts _texts;
    QString _choice = RateBox::LATER_SELECTED;
};

class DefaultRateBox : public RateBox {
    void showRatingPrompt(const RateBoxTexts& texts) override {
        // One dialog at a time: a request made while it is open is dropped, along with its texts.
        if (_dialog)
            return;
        _dialog = make<RateDialog>(texts);
        // Leaving the stage is the one signal for every way of closing, so a button and the back
        // key take the same path.
        _dialog->addEventListener(Event::REMOVED_FROM_STAGE, this, &DefaultRateBox::onDismissed, {.once = true});
        _dialog->open(nullptr, Modality::Modal);
    }

    void onDismissed() {
        // Cleared before the event goes out, so a listener may show the prompt again at once. The
        // choice is copied because the dialog may be destroyed at the end of this statement.
        const QString choice = std::exchange(_dialog, nullptr)->choice();
        dispatchEvent(Event(choice));
        const QString storePage = moxui::configText(moxui::SDKConfigProperty::APP_STORE_URL);
        // Listeners have heard the choice by now; without a configured address it is still
        // reported, but no page opens.
        if (choice == RATE_SELECTED && !storePage.isEmpty())
            World::get<UrlOpener>().open(storePage);
    }

    // Set from the prompt's opening until its dismissal, which also makes it the mark that one is
    // showing.
    Ref<RateDialog> _dialog;
};

}  // namespace

Ref<RateBox> RateBox::makeDefault() {
    // Decided once, when the service is made; a null context selects the dialog.
    if (const auto extension = World::get<NativeExtensions>().createContext(EXTENSION_ID))
        return make<DeviceRateBox>(extension);
    return make<DefaultRateBox>();
}

}  // namespace tidewheel::ane
