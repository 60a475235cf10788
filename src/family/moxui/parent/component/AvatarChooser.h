#pragma once

// The avatars that it is given with setItems(), as tiles. A tap on another one than the selected one raises
// AvatarEvent::AVATAR_SELECTED. Nothing is selected at first, nor after new items.

#include "family/moxui/parent/event/ParentEvents.h"
#include "family/moxui/parent/model/AvatarData.h"
#include "toolkit/controls/DataGroup.h"

namespace tidewheel::moxui {

class AvatarChooser : public toolkit::DataGroup {
public:
    // With 0 columns, as many as fit.
    explicit AvatarChooser(int columns = 0);

protected:
    void itemsChanged() override { _selectedAvatar.reset(); }
    void updateRenderer(toolkit::ItemRenderer& renderer, int index) override;

private:
    void onAvatarDown(const AvatarEvent& event);

    Ref<IAvatarData> _selectedAvatar;
};

}  // namespace tidewheel::moxui
