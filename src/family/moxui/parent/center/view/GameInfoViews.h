#pragma once

// About the game: a page that ships with the application, or on the Android markets a picture, and the version.

#include "family/moxui/parent/center/view/SleepableView.h"
#include "family/moxui/parent/component/GameInfoImage.h"
#include "toolkit/Ui.h"
#include "toolkit/controls/HtmlView.h"

#include <QTemporaryDir>

namespace tidewheel::moxui {

class GameInfoView : public SleepableView {
public:
    static constexpr auto GAME_INFO_IMAGE_FILENAME = "game_info.jpg";
    static constexpr auto ALT_GAME_INFO_IMAGE_FILENAME = "game_info.png";

    void init() override;
    void destroy() override;

protected:
    // `pageArea` is where the page or the picture lies, in the view's coordinates.
    explicit GameInfoView(const QRectF& pageArea);

    void onActivate() override;
    virtual Ref<GameInfoImagePhone> createPicture() const = 0;
    // The page or the picture has been dealt with, well or not.
    virtual void onPageSettled() {}

    const Ref<toolkit::Label> _version;

private:
    void showPicture();
    void showWebPage();
    // The address of the page's copy; none when it could not be made.
    std::optional<QString> copyPage();
    void show(Component* page);
    void onLinkFollowed(const toolkit::LocationEvent& event);

    QRectF _pageArea;
    Ref<Component> _page;
    std::optional<QTemporaryDir> _copy;
    bool _isSetUp = false;
};

// With the game's icon, and buttons to rate it, share it and get help.
class GameInfoViewTablet : public GameInfoView {
public:
    GameInfoViewTablet();

protected:
    void createChildren() override;
    Ref<GameInfoImagePhone> createPicture() const override { return make<GameInfoImageTablet>(); }
};

class GameInfoViewPhone : public GameInfoView {
public:
    GameInfoViewPhone();

protected:
    void createChildren() override;
    Ref<GameInfoImagePhone> createPicture() const override { return make<GameInfoImagePhone>(); }
    void onPageSettled() override { _back->setEnabled(true); }

private:
    Ref<toolkit::Button> _back;
};

}  // namespace tidewheel::moxui
