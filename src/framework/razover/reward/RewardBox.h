#pragma once

// One game's window on the reward dashboard: its icon and nine slots, each a reward in colour or its silhouette.
// It is laid out once and then kept as a single picture. A touched slot sends RewardBoxEvent::REWARD_CLICKED.

#include "framework/razover/reward/RewardEvents.h"
#include "stage/display/InputEvents.h"
#include "stage/display/Sprite.h"

namespace tidewheel::razover {

class RewardBox : public Sprite {
public:
    explicit RewardBox(bool isHighRes) : _isHighRes(isHighRes) {}

    // Call it once. It uses up the items' pictures; without an icon, the window's own shows.
    void init(std::vector<RewardBoxItem> items, Bitmap* icon);
    // Pixels for each unit of a reward's picture as it is drawn into a box.
    static double rewardPixelsPerUnit(bool isHighRes);
    void destroy();

protected:
    virtual void setLockedTint(Bitmap& picture) const;

private:
    void putInPlaceOf(const QString& marker, Bitmap& picture, DisplayObjectContainer& window);
    void becomeOnePicture();
    void onClick(const MouseEvent& event);

    bool _isHighRes;
    std::vector<RewardBoxItem> _items;
    std::vector<QRectF> _slots;
    Ref<BitmapData> _picture;
};

}  // namespace tidewheel::razover
