#pragma once

// Controls that several views of the parents' centre show, ready with their look and, where it is always the same,
// their action.

#include "toolkit/Ui.h"

namespace tidewheel::moxui {

using ButtonElement = toolkit::ui::Element<toolkit::Button>;

// Opens the help page, if one is configured.
ButtonElement helpButton();
ButtonElement kidsZoneButton();
ButtonElement backButton();
// The hub app's picture, which opens that app, over its caption.
toolkit::ui::Element<toolkit::Group> hubAppLink(double pictureSize);
// Following and sharing, on each of the two networks.
toolkit::ui::Element<toolkit::Group> socialButtons();
// An image that shows its addresses from the local copies, and so also offline.
toolkit::ui::Element<toolkit::Image> cachedImage(double size);

}  // namespace tidewheel::moxui
