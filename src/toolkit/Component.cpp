/*
 * Gives display objects a life cycle, a size negotiated with their parent, and styles. Setters
 * only request work from Validation; runMeasure() later finds the preferred size, and a changed
 * preference travels up through invalidateParent(), while sizes come down through place().
 * resize() is where a new size takes effect, whoever asked for it. Style lookups go from the
 * component outwards to the global sheets, and a style change is passed down the tree.
 */
#include "toolkit/Component.h"

#include "stage/display/Stage.h"
#include "stage/display/TextFormat.h"
#include "toolkit/Validation.h"
#include "toolkit/style/Colors.h"

#include <QPainter>

namespace tidewheel::toolkit {

Component::Component() {
    addEventListener(Event::ADDED_TO_STAGE, this, &Component::initialize);
}

void Component::initialize() {
    // Reached both from the parent and from being put on the stage, more than once for a component
    // that moves, so only the first call counts.
    if (std::exchange(_isInitialized, true))
        return;
    createChildren();
    // Children added in a constructor came before the flag was set, so childAdded() passed them
    // over. Those made in createChildren() have been initialised already and return at once.
    for (Component* child : childComponents())
        child->initialize();
    invalidateProperties();
    invalidateSize();
    invalidateLayout();
    callLater([this] {
        onCreationComplete();
        dispatchEvent(Event(CREATION_COMPLETE));
    });
}

void Component::invalidateProperties() {
    Validation::instance().request(*this, Validation::Properties);
}

void Component::invalidateSize() {
    Validation::instance().request(*this, Validation::Measure);
}

void Component::invalidateLayout() {
    Validation::instance().request(*this, Validation::LayOut);
}

// Runs the passes for whatever has asked for them, not for this component alone.
void Component::validateNow() {
    Validation::instance().runPasses();
}

void Component::callLater(std::function<void()> callback) {
    Validation::instance().callAfter(weakly(this, std::move(callback)));
}

void Component::setWidth(double width) {
    // Recorded before preferenceChanged(), which compares the new preference with the one last
    // announced. The size itself changes at once, without waiting for a pass.
    _explicitWidth = width;
    resize({width, _size.height()});
    preferenceChanged();
}

void Component::setHeight(double height) {
    _explicitHeight = height;
    resize({_size.width(), height});
    preferenceChanged();
}

void Component::setSize(double width, double height) {
    setWidth(width);
    setHeight(height);
}

QSizeF Component::preferredSize() const {
    // The maximum wins over the minimum, and both bound only the measured width. Measured at 80
    // with a minimum of 100, the component prefers 100, but after setWidth(60) it prefers 60.
    const double width = std::min(std::max(_measuredSize.width(), style(Style::MIN_WIDTH).toNumber()),
                                  style(Style::MAX_WIDTH).toNumber(qInf()));
    const double height = std::max(_measuredSize.height(), style(Style::MIN_HEIGHT).toNumber());
    return {_explicitWidth.value_or(style(Style::WIDTH).toNumber(width)),
            _explicitHeight.value_or(style(Style::HEIGHT).toNumber(height))};
}

void Component::setLayoutScale(double scale) {
    setScaleX(scale);
    setScaleY(scale);
    preferenceChanged();
}

void Component::setEdges(std::optional<double> distance) {
    setLeft(distance);
    setTop(distance);
    setRight(distance);
    setBottom(distance);
}

const AxisConstraints& Component::constraints(Qt::Orientation axis) const {
    return axis == Qt::Horizontal ? _horizontal : _vertical;
}

void Component::constrain(std::optional<double>& constraint, std::optional<double> value) {
    if (std::exchange(constraint, value) != value)
        invalidateParent();
}

void Component::setIncludeInLayout(bool included) {
    if (std::exchange(_includeInLayout, included) != included)
        invalidateParent();
}

void Component::setShown(bool shown) {
    setVisible(shown);
    setIncludeInLayout(shown);
}

QSizeF Component::layoutSize() const {
    // In the parent's units, so a mirrored component still takes up room: 100 wide at a scale of
    // -0.5 counts as 50.
    const QSizeF size = preferredSize();
    return {size.width() * std::abs(scaleX()), size.height() * std::abs(scaleY())};
}

QPointF Component::layoutPosition() const {
    // Where the layout put the component, without the shift that a nudge or a turn adds.
    return position() - _motionOffset;
}

bool Component::hasOwnSize(Qt::Orientation axis) const {
    if (axis == Qt::Horizontal)
        return _explicitWidth || style(Style::WIDTH).isSet();
    return _explicitHeight || style(Style::HEIGHT).isSet();
}

void Component::place(const QRectF& area) {
    place(area.topLeft());
    // The area is in the parent's units and the size in the component's own: an area 200 wide at a
    // scale of 2 gives a width of 100. At a scale of zero the former size is kept, as no size
    // would fill the area.
    if (scaleX() != 0 && scaleY() != 0)
        setActualSize({area.width() / std::abs(scaleX()), area.height() / std::abs(scaleY())});
}

void Component::place(QPointF position) {
    setPosition(position + _motionOffset);
}

void Component::setActualSize(QSizeF size) {
    // From now on runMeasure() leaves the size to the parent, until the component is removed from
    // it or is left out of the layout.
    _isSizedByParent = true;
    resize(size);
}

void Component::resize(QSizeF size) {
    size = size.expandedTo({0, 0});
    if (size == _size)
        return;
    // For content whose height follows from its width, such as wrapped text. A change of height
    // alone asks for no new measurement, so the two cannot chase each other.
    if (_measuresByWidth && size.width() != _size.width())
        invalidateSize();
    _size = size;
    if (_clipsToArea)
        setClipRect(area());
    redraw();
    invalidateLayout();
    // The centre of a turn moves with the size, so the offset has to be worked out again.
    applyMotion();
}

void Component::runMeasure() {
    _measuredSize = measure();
    if (!_isSizedByParent || !_includeInLayout)
        resize(preferredSize());
    preferenceChanged();
}

void Component::preferenceChanged() {
    const QSizeF preference = layoutSize();
    // Stops the climb: when the outcome of measuring is what the parent already knows, nothing
    // above is measured again.
    if (std::exchange(_announcedPreference, preference) != preference)
        invalidateParent();
}

void Component::invalidateParent() {
    if (Component* above = parentComponent()) {
        above->invalidateSize();
        above->invalidateLayout();
    }
}

void Component::setNudge(QPointF nudge) {
    _nudge = nudge;
    applyMotion();
}

void Component::setTurn(double degrees) {
    _turn = degrees;
    setRotation(degrees);
    applyMotion();
}

void Component::applyMotion() {
    const QPointF center(_size.width() * scaleX() / 2, _size.height() * scaleY() / 2);
    // Read before _motionOffset changes, because it subtracts the old offset. Taken afterwards,
    // the component would drift with each call.
    const QPointF corner = layoutPosition();
    // Rotation turns about the corner; the difference moves the centre back to where it was. For
    // 100 by 40 turned by 90 degrees, the centre (50, 20) lands on (-20, 50), so the component is
    // shifted by (70, -30).
    _motionOffset = _nudge + (center - QTransform().rotate(_turn).map(center));
    place(corner);
}

void Component::setStyleName(const QString& names) {
    const QStringList styleNames = names.split(' ', Qt::SkipEmptyParts);
    if (std::exchange(_styleNames, styleNames) == styleNames)
        return;
    // Forces ownStyle() to match the rules anew, even though the sheets themselves have not
    // changed.
    _sheetRevision = -1;
    restyle();
}

void Component::addStyleKind(const QString& kind) {
    _styleKinds << kind;
    _sheetRevision = -1;
}

StyleValue Component::ownStyle(const QString& name) const {
    // A value set on the component itself beats the sheets, and the sheets beat the style source.
    // The source is asked for its own values only, not for those it inherits.
    if (const auto found = _inlineStyles.constFind(name); found != _inlineStyles.cend())
        return *found;

    const StyleSheets& sheets = StyleSheets::instance();
    // The matched rules are kept until the sheets' revision moves on, so a lookup does not
    // normally match them again.
    if (std::exchange(_sheetRevision, sheets.revision()) != sheets.revision())
        _sheetStyles = sheets.rulesFor(_styleKinds, _styleNames);
    const Ref<Component> source = _styleSource.lock();
    return _sheetStyles.value(name, source ? source->ownStyle(name) : StyleValue());
}

StyleValue Component::style(const QString& name) const {
    const bool isInherited = Style::isInherited(name);
    // For a name that is not inherited the loop ends after this component. Otherwise the nearest
    // ancestor with a value decides, and the global rules come last.
    for (const Component* holder = this; holder; holder = isInherited ? holder->ancestor<Component>() : nullptr) {
        if (StyleValue value = holder->ownStyle(name); value.isSet())
            return value;
    }
    return StyleSheets::instance().global(name);
}

void Component::setStyle(const QString& name, const StyleValue& value) {
    // A missing entry reads as an unset value, so clearing a style that was never set changes
    // nothing.
    if (_inlineStyles.value(name) == value)
        return;
    if (value.isSet())
        _inlineStyles[name] = value;
    else
        _inlineStyles.remove(name);
    propagateStyle(name);
}

void Component::propagateStyle(const QString& name) {
    // Nothing has been measured or drawn yet, and initialize() will request every pass anyway.
    if (!_isInitialized)
        return;
    styleChanged(name);
    // Goes down the tree whether or not the name is inherited, so styleChanged() may be called for
    // a style that does not affect the component.
    for (Component* child : childComponents())
        child->propagateStyle(name);
}

void Component::styleChanged(const QString&) {
    invalidateSize();
    invalidateLayout();
    redraw();
}

QMarginsF Component::padding(const QMarginsF& fallback) const {
    const StyleValue all = style(Style::PADDING);
    // A side's own style comes first, then the common one, then the fallback. A padding of 10 with
    // a left padding of 4 gives 4, 10, 10, 10.
    const auto side = [&](const char* name, double unset) { return style(name).toNumber(all.toNumber(unset)); };
    return {side(Style::PADDING_LEFT, fallback.left()), side(Style::PADDING_TOP, fallback.top()),
            side(Style::PADDING_RIGHT, fallback.right()), side(Style::PADDING_BOTTOM, fallback.bottom())};
}

QFont Component::font() const {
    const auto inFamily = [this](const StyleValue& family) {
        return TextFormat{.font = family.toText(),
                          .size = style(Style::FONT_SIZE).toNumber(),
                          .bold = style(Style::FONT_WEIGHT).toText() == "bold"}
            .toFont();
    };
    // The sheets' own family stands in for one that is not installed.
    QFont font = inFamily(style(Style::FONT_FAMILY));
    font.setFamilies(font.families() + inFamily(StyleSheets::instance().global(Style::FONT_FAMILY)).families());
    return font;
}

void Component::setEnabled(bool enabled) {
    if (std::exchange(_enabled, enabled) == enabled)
        return;
    setMouseEnabled(enabled);
    // A component that acts as one piece keeps its children closed to the pointer when it is
    // enabled again.
    setMouseChildren(enabled && !_isOnePiece);
    showEnabled();
}

void Component::showEnabled() {
    setAlpha(_enabled ? 1 : style(Style::DISABLED_ALPHA).toNumber(0.5));
}

void Component::actAsOnePiece() {
    _isOnePiece = true;
    setMouseChildren(false);
}

bool Component::isEnabledWithAncestors() const {
    // Disabling a component leaves the flags of those inside it alone, so the whole chain has to
    // be asked.
    const Component* above = ancestor<Component>();
    return _enabled && (!above || above->isEnabledWithAncestors());
}

bool Component::hasFocus() const {
    return stage() && stage()->focus() == this;
}

void Component::setFocus() {
    if (stage())
        stage()->setFocus(this);
}

void Component::clearFocus() {
    if (stage())
        stage()->setFocus(nullptr);
}

void Component::setCurrentState(const QString& state) {
    if (std::exchange(_currentState, state) == state)
        return;
    for (const auto& [elementState, observed] : _stateElements) {
        // Elements are shown or hidden before stateChanged() and STATE_CHANGE, so both find the
        // new state in place. One that has been destroyed is passed over.
        if (const Ref<Component> element = observed.lock())
            element->setShown(elementState == state);
    }
    stateChanged(state);
    dispatchEvent(Event(STATE_CHANGE));
}

void Component::includeIn(const QString& state, Component* element) {
    _stateElements.append({state, element});
    element->setShown(state == _currentState);
}

Ref<Component> Component::owner() const {
    const Ref<Component> owner = _owner.lock();
    // Without an owner set, the nearest component above serves, even if plain display objects lie
    // between. parentComponent() looks at the direct parent only.
    return owner ? owner : Ref<Component>(ancestor<Component>());
}

Component* Component::parentComponent() const {
    return dynamic_cast<Component*>(parent());
}

QList<Component*> Component::childComponents() const {
    QList<Component*> components;
    for (const Ref<DisplayObject>& child : children()) {
        if (auto* component = dynamic_cast<Component*>(child.get()))
            components << component;
    }
    return components;
}

void Component::childAdded(DisplayObject& child) {
    auto* component = dynamic_cast<Component*>(&child);
    // Before initialisation nothing is done, as initialize() will reach the child itself.
    if (!component || !_isInitialized)
        return;
    // A new parent can bring other inherited styles, also for a child that was initialised
    // elsewhere and for which the next call does nothing.
    component->restyle();
    component->initialize();
    invalidateSize();
    invalidateLayout();
}

void Component::childRemoved(DisplayObject& child) {
    if (auto* component = dynamic_cast<Component*>(&child)) {
        // Free to take its preferred size again until another parent places it.
        component->_isSizedByParent = false;
        invalidateSize();
        invalidateLayout();
    }
}

void Component::redraw() {
    contentChanged();
}

void Component::drawBox(QPainter& painter) const {
    const StyleValue fill = style(Style::BACKGROUND_COLOR);
    const StyleValue border = style(Style::BORDER_COLOR);
    if (!fill.isSet() && !border.isSet())
        return;
    const double radius = style(Style::CORNER_RADIUS).toNumber();
    // A line one unit wide is centred on its path, so half a unit keeps it inside the area: a box
    // from 0 to 10 is drawn from 0.5 to 9.5 and its line covers 0 to 10.
    const double inset = border.isSet() ? 0.5 : 0;
    painter.setPen(border.isSet() ? QPen(paintColor(border.toColor())) : QPen(Qt::NoPen));
    painter.setBrush(fill.isSet() ? QBrush(paintColor(fill.toColor(), style(Style::BACKGROUND_ALPHA).toNumber(1)))
                                  : QBrush());
    painter.drawRoundedRect(area().adjusted(inset, inset, -inset, -inset), radius, radius);
}

void Component::clipToArea() {
    _clipsToArea = true;
    setClipRect(area());
}

QRectF Component::contentBounds() const {
    // The area counts even where nothing is drawn, so an empty component still has bounds.
    return area() | Sprite::contentBounds();
}

bool Component::hitsContent(QPointF point) const {
    // A solid component is hit anywhere in its area; otherwise only what Sprite finds there
    // counts.
    return (isSolid() && area().contains(point)) || Sprite::hitsContent(point);
}

void Component::paint(QPainter& painter) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    draw(painter);
    // Undoes whatever draw() set on the painter, so that Sprite::paint(), which paints over it,
    // starts from the state paint() was given.
    painter.restore();
    Sprite::paint(painter);
}

}  // namespace tidewheel::toolkit
