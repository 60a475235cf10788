#pragma once

// One avatar of the avatar chooser. A tap raises AvatarEvent::AVATAR_DOWN on its owner.

#include "family/moxui/parent/component/AvatarImage.h"
#include "family/moxui/parent/model/AvatarData.h"
#include "toolkit/controls/DataGroup.h"

namespace tidewheel::moxui {

class AvatarImageRenderer : public SelectableAvatarImage, public toolkit::ItemRenderer {
public:
    AvatarImageRenderer();

    const Ref<IAvatarData>& data() const { return _data; }
    // Without an item the picture stays as it was.
    void setData(const toolkit::Item& item) override;
    void setSelected(bool selected) override { SelectableAvatarImage::setSelected(selected); }

private:
    void onClick();

    Ref<IAvatarData> _data;
};

}  // namespace tidewheel::moxui
