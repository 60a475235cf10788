#include "family/moxui/parent/component/ProgressBars.h"

#include "family/moxui/skin/Theme.h"
#include "stage/tween/Tween.h"

namespace tidewheel::moxui {

using toolkit::Image;

void ProgressBarBase::setProgress(double progress) {
    _progress = std::isnan(progress) ? 0 : std::clamp(progress, 0.0, 1.0);
    invalidateLayout();
}

void ProgressBarBase::animateProgressTo(double target) {
    Tween::to(this, 0.5s).property("progress", &ProgressBarBase::progress, &ProgressBarBase::setProgress, target);
}

double ProgressBarBase::fillWidth() const {
    return std::min(width() * _progress, width() - _rightInset);
}

QString ProgressBarBase::displayText() const {
    return QString::number(int(_progress * 100)) + '%';
}

void ProgressBarBase::createChildren() {
    Component::createChildren();
    _background = make<Image>(getBackgroundClass(), Image::Fill::Stretch);
    _fill = make<Image>(getProgressSliceClass(), Image::Fill::Repeat);
    _roundEnds = make<Shape>();
    addChild(_background);
    addChild(_fill);
    addChild(_roundEnds);
    _fill->setMask(_roundEnds);
    if (hasPhoneStyle(*this))
        setLayoutScale(PHONE_SCALE);
}

void ProgressBarBase::layOut(QSizeF size) {
    _background->place(area());
    _fill->place({_leftInset, 0, fillWidth() - _leftInset, size.height()});

    const QRectF inside = area().adjusted(_leftInset, _leftInset, -_rightInset, -_leftInset);
    _roundEnds->graphics().clear();
    _roundEnds->graphics().beginFill(0xFFFFFF);
    _roundEnds->graphics().drawRoundRect(inside.x(), inside.y(), inside.width(), inside.height(), inside.height());
    _roundEnds->graphics().endFill();
}

void LevelProgressBar::createChildren() {
    ProgressBarBase::createChildren();
    _title->setStyleName("levelProgressBarLabel");
    _title->setMouseEnabled(false);
    addChild(_title);
}

void LevelProgressBar::layOut(QSizeF size) {
    ProgressBarBase::layOut(size);
    _title->place({{0, size.height() / 2 - 4}, size});
}

}  // namespace tidewheel::moxui
