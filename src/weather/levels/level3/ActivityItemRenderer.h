#pragma once

// One place in the phone's strip of stickers: a slot, and behind it the copy that stands in for a carried sticker.

#include "framework/shared/display/TouchList.h"
#include "weather/levels/level3/utils/DragItem.h"

namespace tidewheel::games::zumi::weather {

class ActivityItemRenderer : public shared::SpriteTouchListItemRenderer {
public:
    ActivityItemRenderer(Ref<Clip> slot, const Ref<Clip>& clone) : _dragItem(std::move(slot)) {
        _dragItem->setScale(SCALE);
        const QPointF middle(_dragItem->width() / 2, _dragItem->height() / 2 - RAISE);
        for (const Ref<Clip>& clip : {clone, _dragItem}) {
            clip->setScale(SCALE);
            clip->setPosition(middle);
            addChild(clip);
        }
        clone->setAlpha(0);
    }

    void setHighlighted(bool highlighted) override {
        SpriteTouchListItemRenderer::setHighlighted(highlighted);
        if (Clip* glow = _dragItem ? _dragItem->find(DragItem::GLOW) : nullptr)
            glow->setVisible(highlighted);
    }

    void destroy() override {
        removeChild(std::exchange(_dragItem, nullptr));
        SpriteTouchListItemRenderer::destroy();
    }

private:
    static constexpr double SCALE = 1.94;
    static constexpr double RAISE = 10;

    Ref<Clip> _dragItem;
};

}  // namespace tidewheel::games::zumi::weather
