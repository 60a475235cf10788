#pragma once

// A test of the parents' controls and screens, in the look of one device and the words of one locale.

#include "core/io/TextBundles.h"
#include "family/moxui/skin/Theme.h"
#include "support/toolkit/ToolkitTest.h"

namespace tidewheel {

class ParentAreaTest : public ToolkitTest {
protected:
    static void useTablet(const QString& locale = "en_US") { use(false, locale); }
    static void usePhone(const QString& locale = "en_US") { use(true, locale); }

    static void use(bool isPhone, const QString& locale) {
        TextBundles::setLocaleChain({locale});
        moxui::loadStyleSheets(isPhone);
    }
};

}  // namespace tidewheel
