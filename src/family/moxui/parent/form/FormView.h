#pragma once

#include "family/moxui/parent/center/view/SleepableView.h"
#include "family/moxui/parent/form/Form.h"

namespace tidewheel::moxui {

// A view of the parents' centre that is one form. The form is set up for as long as the view is on display.
template <class FormClass>
class FormView : public SleepableView {
public:
    FormView() {
        if (Form::onPhone()) {
            setContent(_form);
        } else {
            setStyleName("page");
            setContent(toolkit::ui::column({toolkit::ui::use(_form).fillHeight()}).style("card"));
        }
        addSleepable(_form);
        _form->leave = weakly(this, [this] { goBack(); });
    }

    void init() override {
        if (!std::exchange(_isSetUp, true))
            _form->init();
    }

    void destroy() override {
        if (std::exchange(_isSetUp, false))
            _form->destroy();
    }

protected:
    FormClass& form() const { return *_form; }
    void onActivate() override { init(); }
    void onDeactivate() override { destroy(); }

private:
    Ref<FormClass> _form = make<FormClass>();
    bool _isSetUp = false;
};

}  // namespace tidewheel::moxui
