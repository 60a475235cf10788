#pragma once

#include "stage/display/InputEvents.h"

namespace tidewheel::moxcommon {

struct KeyboardUtils {
    static bool isBackKey(int key) { return key == Qt::Key_Back; }
    static bool isSearchKey(int key) { return key == Qt::Key_Search; }
    // The device's home button, not the key that moves the caret.
    static bool isHomeKey(int key) { return key == Qt::Key_HomePage; }
    static bool isAndroidSystemKey(int key) { return isBackKey(key) || isSearchKey(key) || isHomeKey(key); }

    // Keeps the key from its default action and from every later listener.
    static void keyHandled(const Event& event) {
        event.preventDefault();
        event.stopImmediatePropagation();
    }

    // Handles the event if it is a back key that nobody has handled yet, and says whether it was.
    static bool takeBackKey(const KeyboardEvent& event) {
        if (event.isDefaultPrevented() || !isBackKey(event.key()))
            return false;
        keyHandled(event);
        return true;
    }
};

}  // namespace tidewheel::moxcommon
