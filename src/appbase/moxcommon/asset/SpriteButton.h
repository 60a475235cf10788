#pragma once

// A picture button for children: a press tints it and shrinks it a little, and it springs back afterwards.
// It sends a plain "loadFinished" event when its picture is in place, or has failed; listen for clicks as usual.

#include "appbase/moxcommon/asset/AssetDependent.h"
#include "stage/display/Sprite.h"
#include "stage/tween/Tween.h"

namespace tidewheel::moxcommon {

class SpriteButton : public Sprite, public AssetDependent {
public:
    static constexpr auto IMG = "sprite-button-img";
    static constexpr double ZOOM_SCALE_FACTOR = 0.95;
    static constexpr ColorTransform EMPTY_COLOR_TRANSFORM{};

    explicit SpriteButton(const QString& path, bool loadFromExpansion = false);
    explicit SpriteButton(Ref<Bitmap> picture);
    explicit SpriteButton(Ref<BitmapData> pixels) : SpriteButton(make<Bitmap>(std::move(pixels))) {}

    void setEnabled(bool enabled);
    // Null until the picture is in place.
    Ref<Bitmap> bitmap() const { return _imgBitmap; }
    virtual ColorTransform rollOverColorTransform() const { return {.greenOffset = 30, .blueOffset = 100}; }

    Ref<AssetDependentBuilder> loadOnDemandAssets(const AssetItems&) override { return nullptr; }

protected:
    void onConstructed() override;
    Ref<AssetDependentBuilder> createBuilder() const override;
    void onDependenciesLoaded() override;
    virtual void createButtonImg();

    virtual void onClick() {}
    virtual void onMouseDown();
    virtual void onMouseUp() { springBack(); }
    virtual void onRollOut() { springBack(); }
    virtual void onRemovedFromStage();
    // Enters the pressed state.
    virtual void rollOver();

    // The point about which it scales: the picture's centre.
    QPointF _transformationPoint;

private:
    void springBack();

    Ref<Bitmap> _imgBitmap;
    Ref<Tween> _tween;
    QPointF _previousScale;
    bool _loadsPicture = false;
    bool _loadFromExpansion = false;
    bool _isOver = false;
};

}  // namespace tidewheel::moxcommon
