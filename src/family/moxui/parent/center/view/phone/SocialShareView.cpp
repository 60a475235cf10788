/*
 * Lays out a card with the network buttons below an action bar whose back button pops the view; it
 * listens to no events, so there is nothing to set up or release.
 */
#include "family/moxui/parent/center/view/phone/SocialShareView.h"

#include "family/moxui/parent/center/CenterParts.h"
#include "family/moxui/parent/component/MoxActionBar.h"
#include "family/moxui/parent/utils/GlobalResources.h"
#include "family/moxui/parent/utils/ParentContext.h"

namespace tidewheel::moxui {

using namespace toolkit;

void SocialShareView::createChildren() {
    SleepableView::createChildren();
    const auto card = ui::column({
        ui::image(GlobalResources::DECORATOR).height(170),
        ui::label(parentText("social_text")).style("centered"),
        ui::image(GlobalResources::SEPARATOR_LINE, Image::Fill::Stretch),
        socialButtons(),
    });
    // The card is moved 50 off the vertical centre because it shares the stack with the bar.
    setContent(ui::stack({
        make<MoxActionBar>(parentText("social_share"), backButton().onClick(this, &SocialShareView::goBack)),
        card.style("card").width(800).centerX().centerY(50),
    }));
}

}  // namespace tidewheel::moxui
