#pragma once

// A test with an empty application on the stage.

#include "support/stage/StageTest.h"
#include "toolkit/Application.h"
#include "toolkit/Ui.h"

namespace tidewheel {

class ToolkitTest : public StageTest {
protected:
    ToolkitTest();

    toolkit::Application& application() const { return *_application; }

    // Adds it to the application, and lets the frame pass in which it is laid out.
    template <class T>
    Ref<T> show(const toolkit::ui::Element<T>& element) {
        _application->addElement(element);
        frames();
        return element;
    }

    // In the stage's coordinates.
    static QRectF areaOf(const toolkit::Component& component) {
        return component.concatenatedMatrix().mapRect(component.area());
    }

private:
    Ref<toolkit::Application> _application = make<toolkit::Application>();
};

}  // namespace tidewheel
