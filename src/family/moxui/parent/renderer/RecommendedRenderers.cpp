/*
 * Draws recommended applications as list items in three forms: an icon for guests, an icon with a
 * title, and a wide row with skill and level progress. The shared base stores the item, puts off
 * drawing to commitProperties(), tints the item while it is pressed and reports clicks to the
 * owning list. Each form builds its parts in the constructor and fills them in showData(), which
 * the detailed form extends from the plain one.
 */
#include "family/moxui/parent/renderer/RecommendedRenderers.h"

#include "family/moxui/parent/center/CenterParts.h"
#include "family/moxui/parent/utils/GlobalResources.h"
#include "toolkit/controls/DragScroll.h"
#include "toolkit/style/Colors.h"

namespace tidewheel::moxui {
namespace {

using namespace toolkit;

constexpr QRgb BASE_COLOR = 0xCCCCCC;
constexpr double ICON_SIZE = 69;
constexpr auto PLAYED = "played";
constexpr auto NOT_PLAYED = "notPlayed";

}  // namespace

RecommendedItem::RecommendedItem(QRgb pressTint) : _pressTint(pressTint) {
    actAsOnePiece();
    setCacheAsBitmap(true);
    addEventListener(MouseEvent::MOUSE_DOWN, this, [this] { showPressed(true); });
    // A press can end in any of these three ways, and each has to clear the tint or the item would
    // go on looking pressed.
    for (const char* type : {MouseEvent::MOUSE_UP, MouseEvent::RELEASE_OUTSIDE, DragScroll::PRESS_TAKEN})
        addEventListener(type, this, [this] { showPressed(false); });
    addEventListener(MouseEvent::CLICK, this, &RecommendedItem::onClick);
}

void RecommendedItem::setData(const Item& item) {
    const auto data = as<sdk::ISDKApplicationRecommended>(item);
    // The exchange stores the new item and compares it with the old one in a single step. Setting
    // the same item again costs nothing, and several changes before the next commit are drawn
    // once, with the last item.
    if (std::exchange(_data, data) == data)
        return;
    _dataChanged = true;
    invalidateProperties();
}

void RecommendedItem::commitProperties() {
    Group::commitProperties();
    // The flag is cleared even when there is no item, but showData() runs only with one, so its
    // overrides may use data() without a null test.
    if (std::exchange(_dataChanged, false) && _data)
        showData();
}

void RecommendedItem::showPressed(bool pressed) {
    // Released, the base colour is mapped onto itself, which takes the tint away. The item's alpha
    // is copied in because the new transform replaces the old one whole, alpha multiplier
    // included.
    ColorTransform transform = tintFrom(BASE_COLOR, pressed ? _pressTint : BASE_COLOR);
    transform.alphaMultiplier = alpha();
    if (DisplayObject* target = tinted())
        target->setColorTransform(transform);
}

void RecommendedItem::onClick() {
    if (const Ref<Component> list = owner())
        list->dispatchEvent(RecommendedEvent(RecommendedEvent::RECOMMENDED_CLICK, _data));
}

GuestRecommendedRenderer::GuestRecommendedRenderer() : RecommendedItem(0x0094FF), _icon(cachedImage(ICON_SIZE)) {
    setSize(ICON_SIZE, ICON_SIZE);
    setContent(_icon);
}

void GuestRecommendedRenderer::showData() {
    _icon->setSource(data()->applicationIcon());
}

RecommendedRenderer::RecommendedRenderer() : RecommendedItem(0x5F96C2) {
    setSize(168, ICON_SIZE);
    // The row is kept in a member because the detailed renderer lifts it out and uses it as the
    // last cell of its own row.
    _application =
        ui::row({cachedImage(44).as(_applicationIcon),
                 ui::label().as(_applicationTitle).style("recommendedRendererLabel").maxLines(3).fillWidth()});
    setContent(_application);
}

void RecommendedRenderer::showData() {
    _applicationTitle->setText(platformText(data()->applicationTitle()));
    _applicationIcon->setSource(data()->applicationIcon());
}

DetailedRecommendedRenderer::DetailedRecommendedRenderer()
    : _background(ui::image(GlobalResources::RECOMMENDED_BACKGROUND)) {
    ui::Children bars;
    // The count is read after the bar has been added, so the titles start at level 1: the first
    // bar makes the size 1, the next 2.
    for (Ref<LevelProgressBar>& bar : _levels) {
        bars << ui::create<LevelProgressBar>().as(bar).fillWidth();
        bar->setTitle(parentText("user_tracking_detail_level", {int(bars.size())}));
    }
    const auto skill = ui::column({ui::label().as(_skillCategory).style("recommendedSkillCategoryLbl").maxLines(1),
                                   ui::label().as(_skill).style("recommendedSkillLbl").maxLines(1)});
    // The bars and the "not played" label belong to different states, so only one of them shows at
    // a time; showData() picks which.
    const auto activity = ui::column({
        ui::label().as(_title).style("recommendedElementLbl").maxLines(1),
        ui::row(bars).gap(4).includeIn(this, PLAYED),
        ui::label(parentText("detailed_recommended_renderer_not_played"))
            .style("recommendedNotPlayedLbl")
            .includeIn(this, NOT_PLAYED),
    });
    _applicationTitle->setStyleName("recommendedApplicationLbl");
    const auto application = ui::use(_application).with([](Group& group) { group.setEdges(std::nullopt); });

    // This replaces the size and content that the base constructor set. The background is the
    // content, and the row is added after it so that it lies on top.
    setSize(_background->pictureSize().width(), _background->pictureSize().height());
    setContent(_background);
    // Margins, gaps and fixed cells take 16 + 152 + 12 + 56 + 12 + 12 + 152 + 12 = 424, and the
    // activity column fills what is left: 276 on a background 700 wide.
    addElement(ui::row({skill.gap(2).width(152), cachedImage(56).as(_picture), activity.gap(4).fillWidth(),
                        application.width(152)})
                   .gap(12)
                   .edges()
                   .left(16)
                   .right(12));
}

void DetailedRecommendedRenderer::showData() {
    RecommendedRenderer::showData();
    // An item may offer more than the basic application data, so each richer interface is tested
    // for before its fields are read.
    if (const auto activity = as<sdk::ISDKElementRecommended>(data())) {
        _title->setText(platformText(activity->elementTitle()));
        _picture->setSource(activity->elementIcon());
    }
    const auto detail = as<DetailedRecommendedData>(data());
    if (!detail)
        return;
    _skillCategory->setText(platformText(detail->skillCategory));
    _skill->setText(platformText(detail->skill));
    _levels[0]->setProgress(detail->level1Progress);
    _levels[1]->setProgress(detail->level2Progress);
    _levels[2]->setProgress(detail->level3Progress);
    // Level 1 alone decides: with level 1 at 0 the bars stay hidden, whatever levels 2 and 3 hold.
    setCurrentState(detail->level1Progress > 0 ? PLAYED : NOT_PLAYED);
}

}  // namespace tidewheel::moxui
