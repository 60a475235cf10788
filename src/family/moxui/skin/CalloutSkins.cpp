/*
 * Builds the looks of the callouts from two ingredients: a set of measures chosen by density, and
 * a finish that holds gradient, highlight and border. The constructors combine them through
 * lookOf() and pass the result to the base class, so density is read once, when a skin or arrow is
 * made. Arrow and skin are separate types that share the same finish functions, which keeps their
 * colours and gradients alike.
 */
#include "family/moxui/skin/CalloutSkins.h"

#include "family/moxui/skin/SkinArt.h"
#include "toolkit/Application.h"

namespace tidewheel::moxui {
namespace {

using namespace toolkit;

constexpr QRgb PROFILE_BLUE = 0x3DAFEE;
constexpr double PROFILE_OUTLINE = 3;

// What depends on the density class.
struct Measures {
    double cornerRadius;
    double frameThickness;
    QSizeF arrow;
    double arrowGap;
    double contentCornerRadius;
    double gradientHeight;
    double highlightWeight;
    double insetDepth;
    // The outline of the profile callout's body only; its arrow takes PROFILE_OUTLINE at every
    // density.
    double profileOutline;
};

// The values go by position, so a new field in Measures must be added at the same place in all
// three. They are not plain multiples: the corner radius is 16, 12 and 18, so do not derive one
// set from another.
constexpr Measures DENSITY_320{16, 16, {104, 52}, 16, 10, 220, 2, 6, 0};
constexpr Measures DENSITY_240{12, 12, {78, 39}, 12, 7, 165, 1, 4.5, 0};
constexpr Measures DENSITY_160{18, 8, {20, 20}, 8, 5, 110, 1, 3, PROFILE_OUTLINE};

const Measures& applicationMeasures() {
    const int dpi = TopLevel::instance().applicationDpi();
    // Densities without a set of their own use the one for 160; 480, for example, does too.
    return dpi == 320 ? DENSITY_320 : dpi == 240 ? DENSITY_240 : DENSITY_160;
}

// The outline is passed apart from the measures because the callers differ: at 320 the body passes
// 0 and the arrow 3.
CalloutFinish profileFinish(const Measures& measures, double outline) {
    return {.useBackgroundGradient = true,
            .backgroundGradientHeight = measures.gradientHeight,
            .topShift = 0,
            .bottomShift = -20,
            .highlightWeight = measures.highlightWeight,
            .highlightColor = PROFILE_BLUE,
            .borderThickness = outline,
            .borderColor = PROFILE_BLUE};
}

// With a border of 0 and no highlight colour named, that colour stays at the default of
// CalloutFinish.
CalloutFinish phoneFinish(const Measures& measures) {
    return {.useBackgroundGradient = true,
            .backgroundGradientHeight = measures.gradientHeight,
            .topShift = 15,
            .bottomShift = -60,
            .highlightWeight = measures.highlightWeight,
            .borderThickness = 0};
}

CalloutLook lookOf(const Measures& measures, const CalloutFinish& finish, const DropShadowFilter& shadow) {
    return {.finish = finish,
            .backgroundCornerRadius = measures.cornerRadius,
            .frameThickness = measures.frameThickness,
            .arrowWidth = measures.arrow.width(),
            .arrowHeight = measures.arrow.height(),
            .contentCornerRadius = measures.contentCornerRadius,
            .insetDepth = measures.insetDepth,
            .shadow = shadow};
}

CalloutLook profileLook(const Measures& measures) {
    return lookOf(measures, profileFinish(measures, measures.profileOutline),
                  {.distance = 12, .angle = 45, .alpha = 0.5, .blurX = 14, .blurY = 14});
}

}  // namespace

ProfileCalloutArrow::ProfileCalloutArrow()
    : CalloutArrow(profileFinish(applicationMeasures(), PROFILE_OUTLINE), applicationMeasures().arrowGap) {}

ProfileCalloutSkin::ProfileCalloutSkin()
    : CalloutSkin(profileLook(applicationMeasures())), _backgroundClass(SkinArt::BackgroundProfileFXG) {}

void ProfileCalloutSkin::createBackgroundArt() {
    _background = addPart<Image>("background", _backgroundClass);
}

void ProfileCalloutSkin::layOut(QSizeF size) {
    CalloutSkin::layOut(size);
    // frame() is read after the base class has laid out, so that the art starts at the frame's
    // current left edge.
    _background->place(QPointF(frame().left(), 0));
    tint(_background, SkinArt::BOX_GREY);
}

void ArrowlessCalloutSkin::createChildren() {
    CalloutSkin::createChildren();
    // The base class creates the arrow with its other children, so it can be taken out only
    // afterwards.
    arrow().removeFromParent();
}

CalloutArrowPhone::CalloutArrowPhone()
    : CalloutArrow(phoneFinish(applicationMeasures()), applicationMeasures().arrowGap) {}

// Uses the measures for 320 at every density, unlike CalloutArrowPhone, which follows the
// application's. At 160 this skin still has a frame of 16, not 8.
CalloutSkinPhone::CalloutSkinPhone()
    : ArrowlessCalloutSkin(lookOf(DENSITY_320, phoneFinish(DENSITY_320),
                                  {.distance = 6, .angle = 90, .alpha = 0.7, .blurX = 32, .blurY = 32})) {}

// Whatever is not named here, finish and shadow included, keeps the defaults of CalloutLook, so
// changes to the measures above do not reach this skin.
CalloutPopupSkin::CalloutPopupSkin()
    : ArrowlessCalloutSkin(CalloutLook{.frameThickness = 2, .arrowWidth = 15, .arrowHeight = 10}) {}

}  // namespace tidewheel::moxui
