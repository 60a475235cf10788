/*
 * Starts the toolkit with a ready-made application and lets two frames pass.
 */
#include "support/toolkit/ToolkitTest.h"

namespace tidewheel {

ToolkitTest::ToolkitTest() {
    toolkit::TopLevel::instance().start(stage(), {.application = [application = _application] { return application; }});
    frames(2);
}

}  // namespace tidewheel
