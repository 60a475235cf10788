/*
 * Keeps three wheels and one stored date in step. A wheel's DragScroll reports a new position, the
 * wheel turns it into a row number and sends CHANGE when that differs, and DateSpinner builds a
 * date from the three row numbers, limits it to the bounds and hands labels and rows back to the
 * wheels. That way back sends no CHANGE, so the loop does not feed itself. Month and day rows
 * count from _firstMonth and _firstDay, which showDate sets along with the labels.
 */
#include "toolkit/controls/DateSpinner.h"

#include "core/core/Clock.h"
#include "toolkit/style/Colors.h"

#include <QFontMetricsF>
#include <QPainter>

namespace tidewheel::toolkit {
namespace {

constexpr int VISIBLE_ROWS = 5;
constexpr int DEFAULT_YEARS = 100;

QStringList labelsFor(int first, int last, const std::function<QString(int)>& label) {
    QStringList labels;
    for (int value = first; value <= last; ++value)
        labels << label(value);
    return labels;
}

}  // namespace

SpinnerRow::SpinnerRow() {
    addStyleKind("SpinnerRow");
    setMaxDisplayedLines(1);
    setMouseEnabled(false);
}

SpinnerList::SpinnerList() : _scroll(make<DragScroll>(this)) {
    addStyleKind("SpinnerList");
    actAsOnePiece();
    clipToArea();
    _scroll->addEventListener(DragScroll::SCROLL, this, &SpinnerList::onScroll);
    addEventListener(MouseEvent::CLICK, this, &SpinnerList::onClick);
    addEventListener(KeyboardEvent::KEY_DOWN, this, &SpinnerList::onKeyDown);
    // The colour of the selected row depends on the focus and is set in layOut, so a change of
    // focus needs a new layout.
    for (const char* type : {FocusEvent::FOCUS_IN, FocusEvent::FOCUS_OUT})
        addEventListener(type, this, &SpinnerList::invalidateLayout);
}

void SpinnerList::setLabels(const QStringList& labels, int selectedIndex) {
    // A wheel that is turning is left to turn.
    if (labels == _labels && selectedIndex == _selectedIndex)
        return;
    _labels = labels;
    _selectedIndex = selectedIndex;
    showSelection();
    invalidateSize();
}

void SpinnerList::showSelection() {
    // While this is set, onScroll leaves _selectedIndex alone. A lower maximum can pull the
    // position back and send SCROLL before setPosition has brought the wanted row to the middle.
    // Before the first measure the row height is 0, and measure calls this again once it knows the
    // height.
    _isFollowingSelection = true;
    _scroll->setStep(_rowHeight);
    _scroll->setMaximum(double(_labels.size() - 1) * _rowHeight);
    _scroll->setPosition(_selectedIndex * _rowHeight);
    _isFollowingSelection = false;
    invalidateLayout();
}

void SpinnerList::addRow() {
    _rows << _rowFactory();
    addChild(_rows.last());
}

QSizeF SpinnerList::measure() {
    const SpinnerRow& row = *_rows.first();
    if (const double height = row.preferredSize().height(); std::exchange(_rowHeight, height) != height)
        showSelection();

    // The selected row is drawn bold, so bold widths keep a label from outgrowing the wheel when
    // it reaches the middle. "00" is the least width, even without labels.
    QFont bold = row.font();
    bold.setBold(true);
    double widest = QFontMetricsF(bold).horizontalAdvance("00");
    for (const QString& label : _labels)
        widest = std::max(widest, QFontMetricsF(bold).horizontalAdvance(label));
    // It never narrows, so that the wheels keep still while their choices change.
    const double width = std::ceil(widest) + row.padding().left() + row.padding().right();
    return {std::max(width, measuredSize().width()), VISIBLE_ROWS * _rowHeight};
}

void SpinnerList::layOut(QSizeF size) {
    if (_rowHeight <= 0)
        return;
    // Rows must cover both halves: a height of 200 with rows of 40 gives 2.5, rounded up to 3, and
    // so 7 rows.
    const int reach = int(std::ceil(size.height() / 2 / _rowHeight));
    while (_rows.size() < 2 * reach + 1)
        addRow();
    for (int slot = 0; slot < _rows.size(); ++slot) {
        // Slots are counted from the selection: with 7 rows and label 10 selected, slot 0 shows
        // label 7 and slot 6 label 13. An index outside the list gives an empty text.
        const int index = _selectedIndex - reach + slot;
        const double offset = index * _rowHeight - _scroll->position();
        const bool isSelected = index == _selectedIndex;
        SpinnerRow& row = *_rows[slot];
        row.setText(_labels.value(index));
        row.setStyle(Style::FONT_WEIGHT, isSelected ? "bold" : "normal");
        row.setStyle(Style::COLOR, isSelected && hasFocus() ? style(Style::ACCENT_COLOR) : StyleValue());
        // At a height of 200, a row 40 from the middle gets 1 - 0.2 * 1.4 = 0.72 and one 80 away
        // 0.44.
        row.setAlpha(std::clamp(1 - std::abs(offset) / size.height() * 1.4, 0.0, 1.0));
        row.place({0, std::round((size.height() - _rowHeight) / 2 + offset), size.width(), _rowHeight});
    }
}

void SpinnerList::onScroll() {
    invalidateLayout();
    if (_isFollowingSelection)
        return;
    // With rows of 40, position 95 is 2.375 rows and selects row 2. CHANGE thus goes out while the
    // wheel is still turning, not when it rests.
    const int index = qRound(_scroll->position() / _rowHeight);
    if (std::exchange(_selectedIndex, index) != index)
        dispatchEvent(Event(Event::CHANGE));
}

void SpinnerList::onClick(const MouseEvent& event) {
    // The distance from the middle is added to the position, and glideTo rounds to a row: at
    // position 80, a click 50 below the middle aims at 130 and comes to rest at 120, for rows of
    // 40.
    _scroll->glideTo(_scroll->position() + globalToLocal(event.stagePosition()).y() - height() / 2);
}

void SpinnerList::onKeyDown(const KeyboardEvent& event) {
    // Counting from the resting position lets quick key presses add up: two presses of Down during
    // one glide go two rows on.
    if (event.key() == Qt::Key_Up || event.key() == Qt::Key_Down)
        _scroll->glideTo(_scroll->restingPosition() + (event.key() == Qt::Key_Up ? -_rowHeight : _rowHeight));
}

SpinnerListContainer::SpinnerListContainer() {
    addStyleKind("SpinnerListContainer");
    setLayout(LineLayout{Qt::Horizontal, Align::Stretch, Align::Center});
}

Ref<Skin> SpinnerListContainer::createStandardSkin() const {
    return make<SpinnerListContainerSkin>();
}

void SpinnerListContainerSkin::draw(QPainter& painter) const {
    // The pen straddles its path, so half its width is taken off to keep the line inside the area.
    const double inset = _borderThickness / 2;
    const QRgb band = style(Style::SELECTION_COLOR).toColor();
    painter.setPen(QPen(paintColor(band), _borderThickness));
    painter.setBrush(paintColor(style(Style::CONTENT_BACKGROUND_COLOR).toColor()));
    painter.drawRoundedRect(area().adjusted(inset, inset, -inset, -inset), _cornerRadius, _cornerRadius);
    painter.fillRect(QRectF(0, std::round((height() - _selectionBandHeight) / 2), width(), _selectionBandHeight),
                     paintColor(band));
}

DateSpinner::DateSpinner()
    : _minDate(Clock::date().addYears(-DEFAULT_YEARS)), _maxDate(Clock::date().addYears(DEFAULT_YEARS)),
      _shownDate(Clock::date()) {
    addStyleKind("DateSpinner");
}

std::optional<QDateTime> DateSpinner::selectedDate() const {
    return _hasDate ? std::optional(_shownDate) : std::nullopt;
}

void DateSpinner::setSelectedDate(const std::optional<QDateTime>& date) {
    // Without a valid date _shownDate stays as it is, so the wheels do not move.
    _hasDate = date && date->isValid();
    if (_hasDate)
        showDate(*date);
}

// Moving a bound may change the selected date, and no CHANGE tells of it.
void DateSpinner::setMinDate(const QDateTime& date) {
    _minDate = date;
    showDate(_shownDate);
}

void DateSpinner::setMaxDate(const QDateTime& date) {
    _maxDate = date;
    showDate(_shownDate);
}

Ref<Skin> DateSpinner::createStandardSkin() const {
    return make<DateSpinnerSkin>();
}

void DateSpinner::skinAttached() {
    const Ref<DateSpinnerSkin> spinnerSkin = as<DateSpinnerSkin>(skin());
    const QString format = _locale.dateFormat(QLocale::ShortFormat);
    // The map sorts the wheels by where their letter stands in the format: "M/d/yy" puts the month
    // at 0, the day at 2 and the year at 4.
    std::map<qsizetype, Ref<SpinnerList>> inLocaleOrder;
    const auto createWheel = [&](const char* name, QChar letter) {
        const Ref<SpinnerList> wheel = inLocaleOrder[format.indexOf(letter)] = spinnerSkin->createWheel();
        wheel->setName(name);
        wheel->addEventListener(Event::CHANGE, this, &DateSpinner::onWheelTurned);
        return wheel;
    };
    _year = createWheel("yearWheel", 'y');
    _month = createWheel("monthWheel", 'M');
    _day = createWheel("dayWheel", 'd');
    for (const auto& entry : inLocaleOrder)
        spinnerSkin->wheels().addElement(entry.second);
    // This waits until all three wheels exist, since showDate tests just _year before it fills
    // them all.
    showDate(_shownDate);
}

void DateSpinner::showDate(QDateTime date) {
    _shownDate = std::max(_minDate, std::min(date, _maxDate));
    if (!_year)
        return;
    const QDate shown = _shownDate.date();
    const QDate firstOfMonth(shown.year(), shown.month(), 1);
    const QDate earliest = _minDate.date();
    const QDate latest = _maxDate.date();
    // With a minimum of 10 March and 15 March of that year shown, the months start at 3 and the
    // days at 10, so the month wheel gets row 0 and the day wheel row 5.
    _firstMonth = std::max(earliest, QDate(shown.year(), 1, 1)).month();
    _firstDay = std::max(earliest, firstOfMonth).day();
    const int lastMonth = std::min(latest, QDate(shown.year(), 12, 31)).month();
    const int lastDay = std::min(latest, firstOfMonth.addMonths(1).addDays(-1)).day();

    const auto number = [](int value) { return QString::number(value); };
    const auto monthName = [this](int month) { return _locale.standaloneMonthName(month); };
    _year->setLabels(labelsFor(earliest.year(), latest.year(), number), shown.year() - earliest.year());
    _month->setLabels(labelsFor(_firstMonth, lastMonth, monthName), shown.month() - _firstMonth);
    _day->setLabels(labelsFor(_firstDay, lastDay, number), shown.day() - _firstDay);
}

void DateSpinner::onWheelTurned() {
    // The first month and day still belong to the labels now on the wheels, so they must be read
    // before setSelectedDate replaces them.
    const QDate firstOfMonth(_minDate.date().year() + _year->selectedIndex(), _firstMonth + _month->selectedIndex(), 1);
    // Turning from 31 January to February gives the 28th or 29th instead of running into March.
    const int day = std::min(_firstDay + _day->selectedIndex(), firstOfMonth.daysInMonth());
    // The start of the day can lie before _minDate when that has a later time; showDate then
    // raises it to _minDate.
    setSelectedDate(firstOfMonth.addDays(day - 1).startOfDay());
    dispatchEvent(Event(Event::CHANGE));
}

}  // namespace tidewheel::toolkit
