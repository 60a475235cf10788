#pragma once

// The bases of every screen and pop-up of the parents' area. One instance may be shown many times: it is given its
// data, placed, initialised and positioned; once it has left the stage it is destroyed, perhaps twice.

#include "appbase/component/sleep/SleepableContainers.h"
#include "core/core/Value.h"
#include "family/moxui/parent/navigation/IDestroyable.h"

namespace tidewheel::moxui {

class IParentPopup : public virtual Object {
public:
    // One of ScreenData, or absent.
    virtual void setData(Value data) = 0;
};

// A pop-up that shows one text. On a phone it is a sheet that slides up, which is all that some want of it.
class IMessagePopup : public virtual IDestroyable {
public:
    virtual void setText(const QString& /*text*/) {}
};

// A pop-up that a press beside it removes.
class IRemovablePopup : public virtual Object {};

class BaseParentPopup : public component::SleepablePopup, public IParentPopup, public virtual IDestroyable {
public:
    BaseParentPopup();

    void setData(Value data) override { _data = std::move(data); }
    // Between these two it follows the platform's busy events on the bus.
    void init() override;
    void destroy() override;
    void close(bool commit = false, Ref<Object> data = nullptr) override;

protected:
    const Value& data() const { return _data; }
    bool isBusy() const { return _isBusy; }
    void setIsBusy(bool isBusy);
    virtual void onServiceBusy() { setIsBusy(true); }
    virtual void onServiceNotBusyAnymore() { setIsBusy(false); }
    virtual void onAddedToStage() { clearFocus(); }
    QString skinState() const override;

private:
    Value _data;
    bool _isBusy = false;
};

// A box in the middle of the stage.
class ParentPopupTablet : public BaseParentPopup {
public:
    static constexpr bool ON_PHONE = false;

    void updatePopUpPosition() override;
};

// Fills the window, or as an IMessagePopup slides up from its bottom edge.
class ParentPopupPhone : public BaseParentPopup {
public:
    static constexpr bool ON_PHONE = true;

    void setMessagePopupHeight(double height) { _messagePopupHeight = height; }
    void updatePopUpPosition() override;

protected:
    void onAddedToStage() override;

private:
    bool isSheet() const { return dynamic_cast<const IMessagePopup*>(this) != nullptr; }
    void fitWindow();

    double _messagePopupHeight = 300;
};

}  // namespace tidewheel::moxui
