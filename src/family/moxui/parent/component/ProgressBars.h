#pragma once

// How far a child has come: overall, and in one level. A bar measures as its background does, and scales itself on a
// phone.

#include "stage/display/Shape.h"
#include "toolkit/controls/Image.h"
#include "toolkit/controls/Label.h"

namespace tidewheel::moxui {

class ProgressBarBase : public toolkit::Component {
public:
    // From 0 to 1; anything else is clamped.
    double progress() const { return _progress; }
    void setProgress(double progress);
    // Over half a second, from the value reached.
    void animateProgressTo(double target);
    // Where the fill ends, measured from the bar's left edge.
    double fillWidth() const;
    // The fill as a reader would say it: the whole percent.
    QString displayText() const override;

protected:
    explicit ProgressBarBase(double leftInset = 1, double rightInset = 1)
        : _leftInset(leftInset), _rightInset(rightInset) {}

    virtual QString getBackgroundClass() const = 0;
    virtual QString getProgressSliceClass() const = 0;

    void createChildren() override;
    QSizeF measure() override { return _background->pictureSize(); }
    void layOut(QSizeF size) override;

private:
    double _leftInset;
    double _rightInset;
    double _progress = 0;
    Ref<toolkit::Image> _background;
    Ref<toolkit::Image> _fill;
    Ref<Shape> _roundEnds;
};

class ProfileProgressBar : public ProgressBarBase {
public:
    static constexpr auto PROGRESS_BG = "parent/art/profile_progress_track.svg";
    static constexpr auto PROGRESS_SLICE = "parent/art/profile_progress_slice.svg";

    ProfileProgressBar() : ProgressBarBase(2, 1) {}

protected:
    QString getBackgroundClass() const override { return PROGRESS_BG; }
    QString getProgressSliceClass() const override { return PROGRESS_SLICE; }
};

// With the level's title written over it.
class LevelProgressBar : public ProgressBarBase {
public:
    static constexpr auto PROGRESS_BG = "parent/art/level_progress_track.svg";
    static constexpr auto PROGRESS_SLICE = "parent/art/level_progress_slice.svg";

    void setTitle(const QString& title) { _title->setText(title); }

protected:
    QString getBackgroundClass() const override { return PROGRESS_BG; }
    QString getProgressSliceClass() const override { return PROGRESS_SLICE; }
    void createChildren() override;
    void layOut(QSizeF size) override;

private:
    Ref<toolkit::Label> _title = make<toolkit::Label>();
};

}  // namespace tidewheel::moxui
