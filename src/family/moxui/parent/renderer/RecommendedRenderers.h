#pragma once

// The items of the recommendations panel. The whole item is the button: it is tinted while pressed, and a click raises
// RecommendedEvent::RECOMMENDED_CLICK on its list.

#include "family/moxui/parent/component/ProgressBars.h"
#include "family/moxui/parent/model/RecommendedModel.h"
#include "toolkit/controls/DataGroup.h"

namespace tidewheel::moxui {

class RecommendedItem : public toolkit::Group, public toolkit::ItemRenderer {
public:
    const Ref<sdk::ISDKApplicationRecommended>& data() const { return _data; }
    void setData(const toolkit::Item& item) override;

protected:
    explicit RecommendedItem(QRgb pressTint);

    void commitProperties() override;
    bool isSolid() const override { return true; }

    // Called at the property pass after the data has changed; there is data.
    virtual void showData() = 0;
    // Null for an item that shows no tint.
    virtual DisplayObject* tinted() { return nullptr; }

private:
    void showPressed(bool pressed);
    void onClick();

    QRgb _pressTint;
    Ref<sdk::ISDKApplicationRecommended> _data;
    bool _dataChanged = false;
};

// An app's icon.
class GuestRecommendedRenderer : public RecommendedItem {
public:
    GuestRecommendedRenderer();

protected:
    void showData() override;
    DisplayObject* tinted() override { return this; }

private:
    Ref<toolkit::Image> _icon;
};

// An app's icon and title.
class RecommendedRenderer : public RecommendedItem {
public:
    RecommendedRenderer();

protected:
    void showData() override;

    Ref<toolkit::Image> _applicationIcon;
    Ref<toolkit::Label> _applicationTitle;
    Ref<toolkit::Group> _application;
};

// An activity: the skill that it trains, the child's progress in it, and the app that it belongs to.
class DetailedRecommendedRenderer : public RecommendedRenderer {
public:
    DetailedRecommendedRenderer();

protected:
    void showData() override;
    DisplayObject* tinted() override { return _background; }

private:
    Ref<toolkit::Image> _background;
    Ref<toolkit::Label> _skillCategory;
    Ref<toolkit::Label> _skill;
    Ref<toolkit::Image> _picture;
    Ref<toolkit::Label> _title;
    std::array<Ref<LevelProgressBar>, 3> _levels;
};

}  // namespace tidewheel::moxui
