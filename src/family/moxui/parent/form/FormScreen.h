#pragma once

#include "family/moxui/parent/form/Form.h"
#include "family/moxui/parent/popup/ParentPopup.h"

namespace tidewheel::moxui {

// A pop-up screen that is one form: a box on a tablet, the whole window on a phone.
// `Base` is ParentPopupTablet or ParentPopupPhone.
template <class Base, class FormClass>
class FormScreen : public Base {
public:
    FormScreen() {
        if (!Base::ON_PHONE)
            this->setStyleName("dialog");
        this->setContent(_form);
        this->addSleepable(_form);
        _form->leave = weakly(this, [this] { this->close(); });
    }

    void init() override {
        Base::init();
        if constexpr (requires { _form->setOrigin(QString()); })
            _form->setOrigin(this->data().textOr());
        _form->init();
    }

    void destroy() override {
        Base::destroy();
        _form->destroy();
    }

private:
    Ref<FormClass> _form = make<FormClass>();
};

}  // namespace tidewheel::moxui
