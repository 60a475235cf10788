/*
 * Shows the avatar it is given as data and passes a click on, with that data, to the list that
 * owns it.
 */
#include "family/moxui/parent/renderer/AvatarImageRenderer.h"

#include "family/moxui/parent/event/ParentEvents.h"
#include "stage/display/InputEvents.h"

namespace tidewheel::moxui {

AvatarImageRenderer::AvatarImageRenderer() {
    addStyleKind("AvatarImageRenderer");
    addEventListener(MouseEvent::CLICK, this, &AvatarImageRenderer::onClick);
}

void AvatarImageRenderer::setData(const toolkit::Item& item) {
    // An item of another type counts as none: _data becomes null, and the earlier picture and name
    // stay.
    _data = as<IAvatarData>(item);
    if (!_data)
        return;
    setSource(_data->avatarPath());
    setName(_data->avatarKey());
}

void AvatarImageRenderer::onClick() {
    if (const Ref<Component> chooser = owner())
        chooser->dispatchEvent(AvatarEvent(AvatarEvent::AVATAR_DOWN, _data));
}

}  // namespace tidewheel::moxui
