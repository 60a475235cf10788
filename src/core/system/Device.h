#pragma once

// What a tablet or phone would say about itself. On a desktop a stand-in says it.

#include "core/core/World.h"

#include <QSize>
#include <QStringList>

namespace tidewheel::inline runtime {

struct DeviceFacts {
    static DeviceFacts tablet() { return {}; }
    static DeviceFacts phone() { return {.screenSize = {1136, 640}, .screenDpi = 326}; }

    // The application tells systems apart by looking for "win", "mac", "iphone os" and "and" in these three.
    QString os = "Linux";
    QString version = "LNX 1,0,0,0";
    QString manufacturer = "Tidewheel Linux";

    QSize screenSize{1024, 768};
    double screenDpi = 132;
    // Reported also with a mouse, since one gesture gives both kinds of event.
    bool supportsTouch = true;
    QStringList cameraNames;
};

class Device : public Object {
public:
    static Ref<Device> makeDefault() { return make<Device>(DeviceFacts::tablet()); }
    static const DeviceFacts& facts() { return World::get<Device>()._facts; }

    explicit Device(DeviceFacts facts) : _facts(std::move(facts)) {}

    // Whether the camera at that place in `cameraNames` can really be used.
    virtual bool canOpenCamera(int index) const { return index >= 0 && index < _facts.cameraNames.size(); }

private:
    DeviceFacts _facts;
};

}  // namespace tidewheel::inline runtime
