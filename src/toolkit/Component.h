#pragma once

// The base of everything in the toolkit: a display container with a size of its own, styles and deferred validation.
//
// Children are built once, when the component is first attached to a built component or reaches the stage. After that
// a setter only records its change and asks for a pass; before the next paint come the property pass (parents first),
// the measure pass (children first) and the layout pass (parents first).

#include "stage/display/Sprite.h"
#include "toolkit/style/StyleSheets.h"

#include <QMarginsF>

#include <optional>

namespace tidewheel::toolkit {

// What an element asks of its group's layout along one axis.
struct AxisConstraints {
    std::optional<double> start;
    std::optional<double> end;
    std::optional<double> center;
    std::optional<double> percent;
};

class Component : public Sprite {
public:
    // Sent once, after the passes that follow the building of the children; never inside the call that attached it.
    static constexpr auto CREATION_COMPLETE = "creationComplete";
    static constexpr auto STATE_CHANGE = "stateChange";

    Component();

    // Builds the children now, if that has not happened yet.
    void initialize();
    bool isInitialized() const { return _isInitialized; }
    void invalidateProperties();
    void invalidateSize();
    void invalidateLayout();
    // Runs every pending pass at once, for a caller that needs sizes and positions.
    void validateNow();
    // Calls back after the next validation, unless the component is gone by then.
    void callLater(std::function<void()> callback);

    // The size leaves out the component's own scale. Setting it overrides the measured one.
    double width() const override { return _size.width(); }
    double height() const override { return _size.height(); }
    void setWidth(double width) override;
    void setHeight(double height) override;
    void setSize(double width, double height);
    QSizeF size() const { return _size; }
    QRectF area() const { return {{}, _size}; }
    QSizeF measuredSize() const { return _measuredSize; }
    // The size that was set, else the one in the styles, else the measured one.
    QSizeF preferredSize() const;
    // Scales it on both axes, and lets its group make room.
    void setLayoutScale(double scale);

    // `std::nullopt` clears a constraint.
    void setLeft(std::optional<double> distance) { constrain(_horizontal.start, distance); }
    void setRight(std::optional<double> distance) { constrain(_horizontal.end, distance); }
    void setTop(std::optional<double> distance) { constrain(_vertical.start, distance); }
    void setBottom(std::optional<double> distance) { constrain(_vertical.end, distance); }
    void setHorizontalCenter(std::optional<double> offset) { constrain(_horizontal.center, offset); }
    void setVerticalCenter(std::optional<double> offset) { constrain(_vertical.center, offset); }
    void setPercentWidth(std::optional<double> percent) { constrain(_horizontal.percent, percent); }
    void setPercentHeight(std::optional<double> percent) { constrain(_vertical.percent, percent); }
    void setEdges(std::optional<double> distance);
    const AxisConstraints& constraints(Qt::Orientation axis) const;

    bool includeInLayout() const { return _includeInLayout; }
    void setIncludeInLayout(bool included);
    // Hides it and closes the gap, where setVisible() would keep its room.
    void setShown(bool shown);

    // For whoever lays the component out. Layout size and place are in the parent's units, scale included.
    QSizeF layoutSize() const;
    QPointF layoutPosition() const;
    bool hasOwnSize(Qt::Orientation axis) const;
    // Whether it can do with less than its preferred width, as a text that wraps can.
    virtual bool canShrink() const { return false; }
    void place(const QRectF& area);
    void place(QPointF position);
    void setActualSize(QSizeF size);

    // For effects: an offset, and a rotation about the centre in degrees, that the layout does not see.
    void setNudge(QPointF nudge);
    double turn() const { return _turn; }
    void setTurn(double degrees);

    // One or more names, with blanks between them.
    QString styleName() const { return _styleNames.join(' '); }
    void setStyleName(const QString& names);
    StyleValue style(const QString& name) const;
    // An unset value gives the style back to the sheets.
    void setStyle(const QString& name, const StyleValue& value);
    QMarginsF padding(const QMarginsF& fallback = {}) const;
    QFont font() const;

    bool enabled() const { return _enabled; }
    // A disabled component is dimmed and takes no input, nor do its children.
    virtual void setEnabled(bool enabled);
    bool isEnabledWithAncestors() const;

    // Whether the Tab key stops here.
    virtual bool isFocusable() const { return false; }
    bool hasFocus() const;
    void setFocus();
    // Takes the keyboard focus from whatever has it.
    void clearFocus();

    const QString& currentState() const { return _currentState; }
    void setCurrentState(const QString& state);
    // Shows `element` only while this component is in that state.
    void includeIn(const QString& state, Component* element);

    // Who is responsible for it: the list of a renderer, the opener of a pop-up, and otherwise the parent.
    Ref<Component> owner() const;
    void setOwner(Component* owner) { _owner = owner; }
    // The nearest ancestor of that class; null when there is none.
    template <class T>
    T* ancestor() const {
        for (auto* above = parent(); above; above = above->parent()) {
            if (auto* found = dynamic_cast<T*>(above))
                return found;
        }
        return nullptr;
    }
    QList<Component*> childComponents() const;

    // Tells this component and its descendants that any style may have changed.
    void restyle() { propagateStyle({}); }

protected:
    // The four passes. An override of the first two calls its base class's.
    virtual void createChildren() {}
    virtual void commitProperties() {}
    virtual QSizeF measure() { return {0, 0}; }
    virtual void layOut(QSizeF) {}
    virtual void onCreationComplete() {}

    // Paints beneath the children; redraw() asks for it again.
    virtual void draw(QPainter&) const {}
    void redraw();
    // The rounded box of the background and border styles, if they are set.
    void drawBox(QPainter& painter) const;
    // Whether its whole area takes presses. Otherwise only its children do.
    virtual bool isSolid() const { return false; }
    // Makes the component itself the target of presses on its children.
    void actAsOnePiece();
    // Cuts off whatever lies outside the component's area.
    void clipToArea();

    // An empty name stands for all styles.
    virtual void styleChanged(const QString& name);
    virtual void stateChanged(const QString& /*state*/) {}
    // Lets style sheets select the class by this name. Called from constructors, so the base's comes first.
    void addStyleKind(const QString& kind);
    // Takes the styles of another component, as a skin does those of its host.
    void setStyleSource(Component* source) { _styleSource = source; }
    // Asks for a new measure at every change of width, for content that wraps.
    void measureByWidth() { _measuresByWidth = true; }
    // Dims the component while it is disabled. A skinned one leaves that to its skin.
    virtual void showEnabled();

    void childAdded(DisplayObject& child) override;
    void childRemoved(DisplayObject& child) override;
    QRectF contentBounds() const override;
    bool hitsContent(QPointF point) const override;
    void paint(QPainter& painter) const override;

private:
    friend class Validation;

    void runMeasure();
    void resize(QSizeF size);
    void preferenceChanged();
    void invalidateParent();
    void constrain(std::optional<double>& constraint, std::optional<double> value);
    void applyMotion();
    StyleValue ownStyle(const QString& name) const;
    void propagateStyle(const QString& name);
    Component* parentComponent() const;

    QSizeF _size{0, 0};
    QSizeF _measuredSize{0, 0};
    QSizeF _announcedPreference{0, 0};
    std::optional<double> _explicitWidth;
    std::optional<double> _explicitHeight;
    AxisConstraints _horizontal;
    AxisConstraints _vertical;
    QPointF _nudge;
    QPointF _motionOffset;
    double _turn = 0;

    QStringList _styleKinds;
    QStringList _styleNames;
    StyleRules _inlineStyles;
    mutable StyleRules _sheetStyles;
    mutable int _sheetRevision = -1;
    Weak<Component> _styleSource;

    Weak<Component> _owner;
    QString _currentState;
    QList<std::pair<QString, Weak<Component>>> _stateElements;

    std::array<bool, 3> _awaitsPass{};
    bool _isInitialized = false;
    bool _isSizedByParent = false;
    bool _includeInLayout = true;
    bool _measuresByWidth = false;
    bool _clipsToArea = false;
    bool _isOnePiece = false;
    bool _enabled = true;
};

// A place for plain display objects among components.
using SpriteElement = Component;

}  // namespace tidewheel::toolkit
