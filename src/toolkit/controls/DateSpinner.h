#pragma once

// Picks a date with three wheels, in the order in which the locale writes day, month and year.

#include "toolkit/Skin.h"
#include "toolkit/controls/DragScroll.h"
#include "toolkit/controls/Label.h"

#include <QDateTime>
#include <QLocale>

namespace tidewheel::toolkit {

// One row of a wheel. Its preferred height is that of all rows.
class SpinnerRow : public Label {
public:
    SpinnerRow();
};

// A wheel of texts, which selects the one in its middle. It sends Event::CHANGE as the user turns it.
class SpinnerList : public Component {
public:
    SpinnerList();

    const QStringList& labels() const { return _labels; }
    int selectedIndex() const { return _selectedIndex; }
    void setLabels(const QStringList& labels, int selectedIndex);
    // To be set before the wheel is built.
    void setRowFactory(std::function<Ref<SpinnerRow>()> factory) { _rowFactory = std::move(factory); }
    double rowHeight() const { return _rowHeight; }

    QString displayText() const override { return _labels.value(_selectedIndex); }
    bool isFocusable() const override { return true; }

protected:
    void createChildren() override { addRow(); }
    QSizeF measure() override;
    void layOut(QSizeF size) override;
    bool isSolid() const override { return true; }

private:
    void addRow();
    void showSelection();
    void onScroll();
    void onClick(const MouseEvent& event);
    void onKeyDown(const KeyboardEvent& event);

    QStringList _labels;
    int _selectedIndex = 0;
    double _rowHeight = 0;
    bool _isFollowingSelection = false;
    std::function<Ref<SpinnerRow>()> _rowFactory = [] { return make<SpinnerRow>(); };
    // Only as many as show; they take other texts as the wheel turns.
    QList<Ref<SpinnerRow>> _rows;
    Ref<DragScroll> _scroll;
};

// The frame around a row of wheels.
class SpinnerListContainer : public SkinnableContainer {
public:
    SpinnerListContainer();

protected:
    Ref<Skin> createStandardSkin() const override;
};

// A rounded frame, with a band behind the selected rows.
class SpinnerListContainerSkin : public ContainerSkin {
protected:
    void draw(QPainter& painter) const override;

    double _cornerRadius = 8;
    double _borderThickness = 1;
    double _selectionBandHeight = 40;
};

// Sends Event::CHANGE when the user has changed the date.
class DateSpinner : public SkinnableComponent {
public:
    DateSpinner();

    // Without a date the wheels rest where they were, and turning one gives a date again.
    std::optional<QDateTime> selectedDate() const;
    // A date outside the bounds becomes the nearer one.
    void setSelectedDate(const std::optional<QDateTime>& date);
    void setMinDate(const QDateTime& date);
    void setMaxDate(const QDateTime& date);
    // Such as "fr_FR"; to be set before the spinner is built.
    void setLocale(const QString& locale) { _locale = QLocale(locale); }

protected:
    Ref<Skin> createStandardSkin() const override;
    void skinAttached() override;

private:
    void showDate(QDateTime date);
    void onWheelTurned();

    QLocale _locale{"en_US"};
    QDateTime _minDate;
    QDateTime _maxDate;
    QDateTime _shownDate;
    bool _hasDate = true;
    // The values in the wheels' first rows: only what lies within the bounds is offered.
    int _firstMonth = 1;
    int _firstDay = 1;
    Ref<SpinnerList> _year;
    Ref<SpinnerList> _month;
    Ref<SpinnerList> _day;
};

class DateSpinnerSkin : public Skin {
public:
    SpinnerListContainer& wheels() const { return *_wheels; }
    virtual Ref<SpinnerList> createWheel() const { return make<SpinnerList>(); }

protected:
    void createChildren() override { _wheels = addPart<SpinnerListContainer>("wheels"); }
    QSizeF measure() override { return _wheels->preferredSize(); }
    void layOut(QSizeF) override { _wheels->place(area()); }

private:
    Ref<SpinnerListContainer> _wheels;
};

}  // namespace tidewheel::toolkit
