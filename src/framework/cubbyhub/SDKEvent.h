#pragma once

// The events of the kids-area SDK: what a game tells its host, and what the SDK's facilities tell the game's base.

#include "core/core/Event.h"
#include "core/core/Value.h"

namespace tidewheel::cubbyhub {

// From a game to its host, which listens on the top-level application.
class SDKEvent : public EventKind<SDKEvent> {
public:
    static constexpr auto FATAL_ERROR = "FATAL_ERROR";
    static constexpr auto ERROR = "ERROR";
    static constexpr auto TRACE = "TRACE";
    static constexpr auto TRACK = "TRACK";
    static constexpr auto SLEEP = "SLEEP";
    static constexpr auto WAKEUP = "WAKEUP";
    static constexpr auto READY = "READY";
    static constexpr auto CLOSE = "CLOSE";
    static constexpr auto UPDATE_USERPROFILE = "UPDATE_USERPROFILE";
    static constexpr auto SAVE_USERDATA = "SAVE_USERDATA";
    static constexpr auto UPDATE_LEVELLINGDATA = "UPDATE_LEVELLINGDATA";
    static constexpr auto SET_LEVELCOMPLETED = "SET_LEVELCOMPLETED";
    static constexpr auto SET_GROUPCOMPLETED = "SET_GROUPCOMPLETED";
    static constexpr auto LOAD_ELEMENT = "LOAD_ELEMENT";
    static constexpr auto SHOW_PRINTBUTTON = "SHOW_PRINTBUTTON";
    static constexpr auto HIDE_PRINTBUTTON = "HIDE_PRINTBUTTON";
    static constexpr auto PRINT = "PRINT";
    static constexpr auto SHOW_SAVEBUTTON = "SHOW_SAVEBUTTON";
    static constexpr auto HIDE_SAVEBUTTON = "HIDE_SAVEBUTTON";
    static constexpr auto SAVE_CREATION = "SAVE_CREATION";
    static constexpr auto SHOW_SENDBUTTON = "SHOW_SENDBUTTON";
    static constexpr auto HIDE_SENDBUTTON = "HIDE_SENDBUTTON";
    static constexpr auto SEND_CREATION = "SEND_CREATION";

    explicit SDKEvent(QString type, Value data = {}, Options options = {})
        : EventKind(std::move(type), options), _data(std::move(data)) {}

    const Value& data() const { return _data; }

private:
    Value _data;
};

// A report made through SDKUtils.
class SDKDebugEvent : public EventKind<SDKDebugEvent> {
public:
    static constexpr auto TRACE = "TRACE";
    static constexpr auto ERROR = "ERROR";
    static constexpr auto FATAL_ERROR = "FATAL_ERROR";

    explicit SDKDebugEvent(QString type, QString text = {}) : EventKind(std::move(type)), message(std::move(text)) {}

    QString message;
    Value data;
    Value console;
};

// An event as a log shows it: "[SET_LEVELCOMPLETED]".
inline QString describe(const Event& event) {
    return '[' + event.type() + ']';
}

}  // namespace tidewheel::cubbyhub
