#pragma once

// Two forms of one field: the gate that asks for the parent's password before a sensitive step, and the phone's request
// for a new password. `Base` is ParentPopupTablet or ParentPopupPhone. Neither keeps or logs what was typed.

#include "appbase/component/sleep/SleepableAnimateColor.h"
#include "family/moxui/parent/component/ParentControls.h"
#include "family/moxui/parent/popup/ParentPopup.h"

namespace tidewheel::moxui {

template <class Base>
class OneFieldPopup : public Base {
public:
    void init() override;
    void destroy() override;

protected:
    // It closes when the bus carries `completionType`.
    OneFieldPopup(const QString& question, const QString& prompt, QString completionType);

    // OK was pressed, or Enter in the field.
    virtual void submit() = 0;
    MoxTextInput& field() const { return *_field; }

private:
    void onCompleted() { this->close(); }

    QString _completionType;
    Ref<MoxTextInput> _field;
};

// Its opener hears AccountEvent::ACCOUNT_PASSWORD_VALIDATED once, and never after the gate was closed unanswered.
template <class Base>
class AccountValidatePasswordPopup : public OneFieldPopup<Base> {
public:
    AccountValidatePasswordPopup();

    void destroy() override;

protected:
    void submit() override;
};

class AccountValidatePasswordPopupTablet : public AccountValidatePasswordPopup<ParentPopupTablet> {
public:
    // Above the middle, clear of a keyboard on the screen.
    void updatePopUpPosition() override;
};

class AccountValidatePasswordPopupPhone : public AccountValidatePasswordPopup<ParentPopupPhone>,
                                          public IMessagePopup {};

class AccountForgetPasswordPopupPhone : public OneFieldPopup<ParentPopupPhone>, public IMessagePopup {
public:
    AccountForgetPasswordPopupPhone();

protected:
    void submit() override;

private:
    Ref<component::SleepableAnimateColor> _flash;
};

}  // namespace tidewheel::moxui
