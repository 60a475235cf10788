/*
 * One field holds the chosen avatar, and the renderers take their selected look from it whenever
 * they are updated, so a tap needs only to change the field, refresh them and announce the choice.
 */
#include "family/moxui/parent/component/AvatarChooser.h"

#include "family/moxui/parent/renderer/AvatarImageRenderer.h"

namespace tidewheel::moxui {

AvatarChooser::AvatarChooser(int columns) {
    addStyleKind("AvatarChooser");
    setLayout(toolkit::TileLayout{columns});
    setItemRenderer<AvatarImageRenderer>();
    addEventListener(AvatarEvent::AVATAR_DOWN, this, &AvatarChooser::onAvatarDown);
}

void AvatarChooser::updateRenderer(toolkit::ItemRenderer& renderer, int index) {
    DataGroup::updateRenderer(renderer, index);
    renderer.setSelected(as<IAvatarData>(items()[index]) == _selectedAvatar);
}

void AvatarChooser::onAvatarDown(const AvatarEvent& event) {
    // The exchange returns the former choice, so a repeated tap stores the same avatar and raises
    // nothing.
    if (std::exchange(_selectedAvatar, event.data()) == event.data())
        return;
    invalidateRenderers();
    dispatchEvent(AvatarEvent(AvatarEvent::AVATAR_SELECTED, _selectedAvatar));
}

}  // namespace tidewheel::moxui
