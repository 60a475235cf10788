#pragma once

// The content of a sign-in screen or an account view. One form serves tablet and phone: it holds the behaviour once,
// and lays itself out for the device. It is set up at every showing and torn down after it, perhaps twice.

#include "appbase/component/sleep/SleepableContainers.h"
#include "family/moxui/parent/component/ParentControls.h"
#include "family/moxui/parent/navigation/IDestroyable.h"
#include "family/moxui/parent/utils/ParentContext.h"
#include "toolkit/Ui.h"

namespace tidewheel::toolkit {
class Effect;
}

namespace tidewheel::moxui {

class Form : public component::SleepableGroup, public virtual IDestroyable {
public:
    // Between these two it follows the bus.
    void init() override;
    void destroy() override;

    static bool onPhone();

    // Closes the screen or pops the view that holds it.
    std::function<void()> leave = [] {};

protected:
    using Fields = QList<toolkit::TextInput*>;

    Form();

    // Listens on the bus until destroy().
    template <class Self, class Method>
    void follow(const QString& type, Method Self::*method) {
        MoxCommonContext::dispatcher()->addEventListener(type, static_cast<Self*>(this), method);
    }

    // A tablet shows the title over the body, and `back` and `action` under it; a phone shows all three in its bar.
    // Either button may be null.
    void setFrame(Component* body, Component* back, Component* action = nullptr);
    void setTitle(const QString& title);
    toolkit::ui::Element<toolkit::Button> leaveButton(const QString& name, const QString& labelKey);
    static toolkit::ui::Element<MoxTextInput> field(Ref<MoxTextInput>& member, const QString& name,
                                                    const QString& promptKey);
    // Enter moves from each field to the next, and submits in the last.
    void chain(const Fields& fields, const std::function<void()>& submit);
    static void clear(const Fields& fields);

    // When one of the fields is empty, shakes or flashes them all and answers false.
    bool requireFilled(const Fields& fields);
    // Shows why a new password will not do, and answers false then.
    static bool acceptNewPassword(const QString& password, const QString& confirmation);

    // A request may take several calls, with pauses between their busy marks. So the form also counts as busy from
    // here until its next set-up or the next message, with which every failure ends.
    void beginRequest();
    virtual void endRequest();
    bool isBusy() const { return _isRequesting || _isServiceBusy; }
    virtual void showBusy(bool /*busy*/) {}

private:
    void onServiceMark(const Event& mark);
    void updateBusy();

    Ref<toolkit::Effect> _highlight;
    Ref<Component> _busyIndicator;
    Ref<Component> _title;
    bool _isRequesting = false;
    bool _isServiceBusy = false;
};

}  // namespace tidewheel::moxui
