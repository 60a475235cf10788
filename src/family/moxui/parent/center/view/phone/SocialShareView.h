#pragma once

// The phone's view behind the share button of the centre's menu: following and sharing the game on two networks.

#include "family/moxui/parent/center/view/SleepableView.h"

namespace tidewheel::moxui {

class SocialShareView : public SleepableView {
public:
    void init() override {}
    void destroy() override {}

protected:
    void createChildren() override;
};

}  // namespace tidewheel::moxui
