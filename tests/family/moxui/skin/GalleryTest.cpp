// Every control and skin, on both devices and in both languages. Set TIDEWHEEL_SHOTS to look at the pages.

#include "family/moxui/parent/component/AvatarChooser.h"
#include "family/moxui/parent/component/DateChooser.h"
#include "family/moxui/parent/component/MoxActionBar.h"
#include "family/moxui/parent/component/ParentControls.h"
#include "family/moxui/parent/component/ProfileCards.h"
#include "family/moxui/parent/model/AvatarModel.h"
#include "family/moxui/parent/utils/GlobalResources.h"
#include "family/moxui/parent/utils/ParentContext.h"
#include "family/moxui/skin/ProfileButtonSkins.h"
#include "support/family/Children.h"
#include "support/family/ParentAreaTest.h"
#include "toolkit/controls/BusyIndicator.h"
#include "toolkit/controls/ButtonBar.h"
#include "toolkit/controls/List.h"

namespace tidewheel::moxui {
namespace {

using namespace toolkit;

// Each test lays out a page of controls, brings some into a particular state and passes the result
// to look(), which takes a picture and applies the common checks. The parameter is a pair: whether
// the device is a phone, and the locale.
class Gallery : public ParentAreaTest, public testing::WithParamInterface<std::tuple<bool, const char*>> {
protected:
    // Device and language have to be in place before a test builds its page, since the texts and
    // many of the branches depend on them. The parameter can already be read in a constructor.
    Gallery() { use(isPhone(), locale()); }

    static bool isPhone() { return std::get<0>(GetParam()); }
    static QString locale() { return std::get<1>(GetParam()); }
    void page(const ui::Children& rows) { show(ui::column(rows).style("page").edges()); }

    // A missing text, picture or skin, and a layout that never settles, are all logged or thrown.
    void look(const QString& name) {
        // Gives transitions and late layout time to finish, so that the picture shows a settled
        // page.
        advance(600);
        // Names look like "buttons-phone-en_US", so the four runs do not overwrite each other's
        // pictures.
        shot(QString("%1-%2-%3").arg(name, isPhone() ? "phone" : "tablet", locale()));
        EXPECT_EQ(logged(), "");
        // An ellipsis means that a label was cut to fit. This catches a text that has room in one
        // language or on one device but not in the other.
        EXPECT_THAT(texts().filter("…"), testing::IsEmpty());
    }

    // Keeps the secondary style but names the skin directly, so a skin can be shown without a
    // style of its own.
    static ui::Element<Button> skinned(const char* skin) {
        return ui::button(parentText("ok")).style("secondary").style(Style::SKIN, skin);
    }
};

TEST_P(Gallery, Buttons) {
    const Items games{make<LabelItem>("Photos"), make<LabelItem>("Clothes"), make<LabelItem>("Calendar")};
    page({
        ui::create<MoxActionBar>("PARENTS", ui::button(parentText("back")).style("back"), ui::button().style("help")),
        ui::row({ui::button(parentText("done")).name("focused"), ui::button(parentText("cancel")).style("secondary"),
                 ui::button(parentText("manage_profile_delete_btn")).style("danger").name("pressed"),
                 ui::button(parentText("ok")).enabled(false), ui::button().style("close")}),
        ui::row({ui::button(parentText("help")).style("link"), ui::button(parentText("close")).style("kidsZone"),
                 ui::button("Share").style("share"), ui::button(parentText("help")).style("dropDown"),
                 ui::button().style("btnBackStyle")}),
        ui::row({skinned("CalloutButtonSkin"), skinned("CalloutShareButtonSkin"), skinned("LoginButtonSkin"),
                 skinned("ButtonSkinPhone"), skinned("CalloutLoginButtonSkinDownArrow").style("primary").width(140),
                 ui::create<CheckBox>(parentText("yes")).name("ticked"), ui::create<CheckBox>(parentText("no"))}),
        ui::row({ui::create<ButtonBar>().name("bar").style("gameSelector").with([&](ButtonBar& bar) {
                     bar.setItems(games);
                     // Comes after the items, which the index refers to; 1 is "Clothes".
                     bar.setSelectedIndex(1);
                 }),
                 ui::create<BusyIndicator>()}),
        ui::row({ui::button(parentText("user_tracking_guest_text")).style("guestButton"),
                 ui::button(isPhone() ? "" : parentText("home_screen_parent_desc")).style("parentCenterBtn")}),
    });
    tap("ticked");
    // Pressed and not released, so the button is still held down when the picture is taken.
    stage().pointerPress(centerOf(find("pressed")));
    find<Button>("focused").setFocus();
    look("buttons");
    // The same figure on both devices and in both languages, so the labels must not change the
    // bar's width.
    EXPECT_EQ(find<ButtonBar>("bar").width(), 662);
}

TEST_P(Gallery, Forms) {
    // Makes a new field at each call, because every place on the page needs a component of its
    // own. The callers then add what differs, such as a name, a password mode or a colour.
    const auto field = [] {
        return ui::create<MoxTextInput>().fillWidth().prompt(parentText("profile_screen_name_input"));
    };
    const Items menu{make<LabelItem>(parentText("account_settings_profile"), GlobalResources::PROFILE_ICON),
                     make<LabelItem>(parentText("account_settings_account"), GlobalResources::ACCOUNT_ICON)};
    page({
        ui::row({field(), field().name("typed"), field().password().name("secret")}),
        ui::row({ui::create<DateChooser>().name("date").fillWidth().with([](DateChooser& it) { it.showPrompt(); }),
                 field().enabled(false), field().style(Style::CONTENT_BACKGROUND_COLOR, 0xFF8080)}),
        ui::row(
            {ui::column({ui::label("Heading").style("heading"), ui::label(parentText("connection_required_message")),
                         ui::label(parentText("popup_error_email")).style("note error")})
                 .style("card")
                 .fillWidth(),
             ui::create<List>().width(280).with([&](List& list) {
                 list.setItems(menu);
                 // Selected after the items are set, so that the first row is drawn as chosen.
                 list.setSelectedIndex(0);
             }),
             isPhone() ? nullptr : Ref<Component>(ui::create<TrackingBirthdayOverlay>())}),
        ui::create<TextArea>(parentText("update_version_mother_msg").repeated(12)).fillHeight(),
    });
    // The password is typed first, so that the name field is the one in use when the picture is
    // taken.
    tap("secret");
    type("secret");
    tap("typed");
    type("Charlotte");
    // Selects back to the start of the word, which is all of "Charlotte", so the picture also
    // shows a selection.
    key(Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
    look("forms");
    // Tapped only after the first picture, which therefore still shows the date's prompt. The
    // second look then covers the page as the tap leaves it.
    tap("date");
    look("date");
}

TEST_P(Gallery, Children) {
    // A long name, to see whether it fits on the cards and the button.
    const auto child = childCalled("Maximilienne");
    // Phone and tablet have separate card classes, but both are filled in through ProfileCard. A
    // null profile is allowed and gives the card without a child.
    const auto card = [&](Ref<OlloProfile> profile, bool deletes) {
        // One branch is converted explicitly because the two card types differ and the conditional
        // needs a common type.
        const Ref<Component> made =
            isPhone() ? Ref<Component>(make<ManageProfileComponentPhone>()) : make<ManageProfileComponent>();
        as<ProfileCard>(made)->setProfile(profile);
        as<ProfileCard>(made)->setDeleteMode(deletes);
        return made;
    };
    // Progress is a share from 0 to 1. The page shows both ends, a sliver at 0.05 and a middle
    // value.
    const auto level = [](double progress) {
        return ui::create<LevelProgressBar>().with([=](LevelProgressBar& bar) {
            bar.setTitle(parentText("user_tracking_detail_level", {1}));
            bar.animateProgressTo(progress);
        });
    };
    page({
        ui::row({card(child, true), card(nullptr, false), isPhone() ? nullptr : card(child, false)}),
        ui::row({level(0), level(0.05), level(0.6), level(1)}),
        ui::row({ui::button(child->name()).name("chooser").style(isPhone() ? "profileButtonPhone" : "profileButton"),
                 ui::create<AvatarChooser>(6).fillWidth().with(
                     [](AvatarChooser& it) { it.setItems(make<AvatarModel>()->avatarList()); })})
            .align(Align::Start),
    });
    // The picture belongs to a part of the button's skin, so it is set once the page is shown and
    // the skin is there.
    find<Button>("chooser").skinPart<AvatarImage>(ProfileButtonSkin::AVATAR_IMG)->setSource(child->avatarPath());
    // Avatars are found by the file name of their picture; the tap makes one of them the chosen
    // one.
    tap("avatar_bear_black_hat.png");
    look("children");
}

TEST_P(Gallery, Callouts) {
    // Three boxes: a selected child, one with a long name and its own avatar, and one without a
    // child. The row's size is given for each device.
    const auto boxes = [] {
        ui::Children slots;
        for (const auto& child :
             {childCalled("Zoé"), childCalled("Maximilienne", "avatar_seal_party.png", 1), Ref<OlloProfile>()})
            slots << ui::create<ProfileBox>(ProgressButton::Shown).with([&](ProfileBox& box) {
                box.setProfile(child);
            });
        as<ProfileBox>(slots[0])->setSelected(true);
        return ui::row(slots).align(Align::Start).gap(30).size(isPhone() ? 720 : 666, isPhone() ? 380 : 235);
    };
    page({});
    // Opens a callout against a button placed at the given point. The vertical position is set
    // before open(), which does the placing.
    const auto open = [&](QPointF position, const char* style, Component* content, CalloutPosition vertical) {
        const Ref<Callout> callout = ui::create<Callout>().style(style).content(content);
        callout->setVerticalPosition(vertical);
        callout->open(show(ui::button("OK").at(position.x(), position.y())));
    };
    open({40, 10}, "profileCallout", boxes(), CalloutPosition::After);
    open({60, 670}, "", ui::label("Above"), CalloutPosition::Before);
    // Middle puts the callout beside its button. Each label names the side expected: there is room
    // on the right at 330, while at 890 on a stage 1024 wide it has to go left.
    open({330, 670}, "", ui::label("Right"), CalloutPosition::Middle);
    open({890, 670}, "", ui::label("Left"), CalloutPosition::Middle);
    open({890, 40}, "plainCallout", ui::label("Plain"), CalloutPosition::After);
    look("callouts");
}

TEST_P(Gallery, Backgrounds) {
    const auto container = [](const char* skin) {
        return ui::create<SkinnableContainer>().style(Style::SKIN, skin).content(ui::label("Content"));
    };
    // Called twice below, as the enabled and the disabled container must be two separate
    // components.
    const auto pictured = [&] {
        return container("BackgroundContainerSkin").style(Style::BACKGROUND_IMAGE, GlobalResources::SCREEN_MOTHER);
    };
    page({ui::row({pictured(), pictured().enabled(false).name("disabled"), ui::image(GlobalResources::ARROW),
                   ui::create<SkinnableComponent>().style(Style::SKIN, "BackgroundComponentSkin")}),
          container("ProfileSelectionScreenSkinPhone").style("profileSelectionScreen").fillHeight()});
    look("backgrounds");
    // Being disabled fades the skin itself, so the skin's alpha is read and not the container's.
    EXPECT_EQ(find<SkinnableContainer>("disabled").skin()->alpha(), 0.15);
}

// Two devices by two languages make four runs of each of the five tests, 20 in all.
INSTANTIATE_TEST_SUITE_P(Look, Gallery, testing::Combine(testing::Bool(), testing::Values("en_US", "fr_FR")));

}  // namespace
}  // namespace tidewheel::moxui
