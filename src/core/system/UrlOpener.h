#pragma once

// Opens addresses outside the application: in the browser, the store or another app.

#include "core/core/World.h"

#include <QString>

namespace tidewheel::inline runtime {

class UrlOpener : public Object {
public:
    // The desktop's own handlers.
    static Ref<UrlOpener> makeDefault();

    // Takes the raw text, because the family's "scheme://fromApp=…" addresses are not valid URLs.
    virtual void open(const QString& address) = 0;
    // Whether an app is installed for the scheme of the address, which may also be the bare scheme.
    virtual bool canOpen(const QString& address) const = 0;
};

}  // namespace tidewheel::inline runtime
