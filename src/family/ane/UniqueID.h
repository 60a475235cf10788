#pragma once

// One identifier for the device. It comes from the family's native extension where that has a native side;
// elsewhere it is a random value, kept in the application's storage, that says nothing about the machine.

#include "core/core/EventDispatcher.h"

namespace tidewheel::ane {

class UniqueIDEvent : public EventKind<UniqueIDEvent> {
public:
    static constexpr auto UNIQUE_ID_RECEIVED = "uniqueIdReceived";

    UniqueIDEvent(QString type, QString uniqueId) : EventKind(std::move(type)), _uniqueId(std::move(uniqueId)) {}

    // Empty when the extension failed.
    const QString& uniqueId() const { return _uniqueId; }

private:
    QString _uniqueId;
};

class UniqueID {
public:
    static constexpr auto VERSION = "1.0.0";
    static constexpr auto EXTENSION_ID = "com.brindlefox.ane.uniqueid";

    UniqueID() = delete;

    // Sends UNIQUE_ID_RECEIVED.
    static EventDispatcher* dispatcher();
    // Listen first: only the extension's first answer comes later. Throws Error when its native side fails.
    static void retrieve();
    // Releases the extension. The identifier and the listeners stay.
    static void dispose();
};

}  // namespace tidewheel::ane
