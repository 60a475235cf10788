#pragma once

// Shows a local HTML page, with the pictures beside it, in a scroller. It runs no script and fetches nothing.

#include "toolkit/controls/Scroller.h"

namespace tidewheel::toolkit {

class LocationEvent : public EventKind<LocationEvent> {
public:
    // A link was followed. Unless a listener prevents the default, the view loads it.
    static constexpr auto LOCATION_CHANGING = "locationChanging";
    static constexpr auto LOCATION_CHANGE = "locationChange";

    LocationEvent(QString type, QString location)
        : EventKind(std::move(type), {.cancelable = true}), _location(std::move(location)) {}

    // Of a link: as the page writes it.
    const QString& location() const { return _location; }

private:
    QString _location;
};

class HtmlView : public Scroller {
public:
    HtmlView();

    // `address` is a path of the application or a file address. On a later turn the view sends LOCATION_CHANGE and
    // Event::COMPLETE, or ErrorEvent::ERROR.
    void load(const QString& address);
    const QString& location() const { return _location; }
    QString displayText() const override;

private:
    class Page;

    void open(const QString& address);
    void onClick(const MouseEvent& event);

    Ref<Page> _page;
    QString _location;
};

}  // namespace tidewheel::toolkit
