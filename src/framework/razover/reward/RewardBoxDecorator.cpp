#include "framework/razover/reward/RewardBoxDecorator.h"

#include "core/core/FrameTicker.h"
#include "framework/razover/reward/RewardAssetsConst.h"
#include "framework/razover/reward/RewardDashboard.h"
#include "stage/display/Stage.h"
#include "stage/tween/Tween.h"

namespace tidewheel::razover {
namespace {

QString iconId(int game) {
    return RewardAssetsConst::GAME_ICON_ + QString::number(game);
}

// A full decode of a reward's picture takes about 8 ms; all of them at once would hold up the screen for a third of a
// second.
constexpr int PICTURES_A_FRAME = 2;

// For a number of games that has no preset positions: a centred row.
QPointF positionInRow(int game, int games, double boxWidth) {
    return {(Stage::REFERENCE_SIZE.width() - games * boxWidth) / 2 + (game - 1) * boxWidth, 425};
}

}  // namespace

void RewardBoxDecorator::addDependencies(moxcommon::IAssetDependent* view) {
    for (int game = 1; game <= _parameters->numberOfGames(); ++game) {
        view->addDependency(
            make<moxcommon::AssetDependentItem>(iconId(game), QString("razover/element/icon_game%1.png").arg(game)));
        for (int reward = 1; reward <= RewardDashboard::REWARDS_PER_GAME; ++reward)
            view->addDependency(RewardAssetsConst::rewardPicture(game, reward));
    }
}

// The boxes are drawn once into a picture each, which needs every reward's pixels; they are decoded a few a frame
// beforehand, so that the screen keeps moving while they are.
void RewardBoxDecorator::decorateView(View&) {
    for (int game = 1; game <= _parameters->numberOfGames(); ++game) {
        for (const RewardBoxItem& item : itemsOf(game)) {
            if (item.reward)
                _undecoded.push_back(item.reward->bitmapData());
        }
    }
    _decoding = FrameTicker::instance().addEventListener(Event::ENTER_FRAME, this, [this] { decodeSomePictures(); });
}

void RewardBoxDecorator::decodeSomePictures() {
    const double pixelsPerUnit = RewardBox::rewardPixelsPerUnit(isHighRes());
    for (int count = 0; count < PICTURES_A_FRAME && !_undecoded.empty(); ++count) {
        _undecoded.back()->imageFor(pixelsPerUnit);
        _undecoded.pop_back();
    }
    if (!_undecoded.empty())
        return;
    FrameTicker::instance().removeEventListener(*std::exchange(_decoding, std::nullopt));
    if (const auto decorated = view())
        addBoxes(*decorated);
}

void RewardBoxDecorator::addBoxes(View& view) {
    const int games = _parameters->numberOfGames();
    for (int game = 1; game <= games; ++game) {
        const auto box = make<RewardBox>(isHighRes());
        box->setName("rewardBox" + QString::number(game));
        box->init(itemsOf(game), assetProvider()->getAssetBitmap(iconId(game)));
        box->addEventListener(RewardBoxEvent::REWARD_CLICKED, this, &RewardBoxDecorator::send);
        box->setPosition(_parameters->getBoxPosition(game).value_or(positionInRow(game, games, box->width())));
        box->setAlpha(0);
        view.addChild(box);
        _boxes.push_back(box);
    }
    if (_isStartWanted)
        start();
}

void RewardBoxDecorator::start() {
    _isStartWanted = _boxes.empty();
    for (const auto& box : _boxes)
        Tween::to(box, 0.9s).alpha(1);
}

void RewardBoxDecorator::dispose() {
    if (const auto decoding = std::exchange(_decoding, std::nullopt))
        FrameTicker::instance().removeEventListener(*decoding);
    _undecoded.clear();
    ViewDecorator::dispose();
}

std::vector<RewardBoxItem> RewardBoxDecorator::itemsOf(int game) const {
    const int element = _parameters->getGameElementId(game);
    const auto rewards = _parameters->achievementModel()->getRewards(element);
    const auto medals = _parameters->achievementModel()->getMedals(element);
    std::vector<RewardBoxItem> items;
    for (int index = 0; index < RewardDashboard::REWARDS_PER_GAME; ++index) {
        items.push_back({assetProvider()->getAssetBitmap(RewardAssetsConst::rewardPicture(game, index + 1)->id()),
                         rewards.at(index) && rewards.at(index)->unlocked(), medals.at(index)});
    }
    return items;
}

// A large window needs the extra pixels as much as a dense screen does.
bool RewardBoxDecorator::isHighRes() const {
    return (_parameters->deviceManager() && app::common::DeviceInfo::isHighRes()) ||
           Stage::instance().stageToView().m11() > 1;
}

}  // namespace tidewheel::razover
