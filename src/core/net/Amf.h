#pragma once

// The AMF3 value encoding and the remoting packet around it.
//
// Typed objects are records with a class name, and a list or record that occurs twice stays shared. Every function
// throws Error for what is truncated, cyclic, nested too deeply or too large, and so never writes what it would
// refuse to read. Reading also refuses a text that is not UTF-8.

#include "core/core/Value.h"

namespace tidewheel::inline runtime {

class Meter;

namespace Amf {

constexpr auto CONTENT_TYPE = "application/x-amf";
// How deep lists, records and dates may lie in one value; a date counts as a level.
constexpr std::size_t DEEPEST = 128;

// What reading makes of an XML value, which the writer never makes and no Value tells from a text: a reader of what
// is kept refuses it, as the older encoding's XML always is; a client reads it as the text it is.
enum class Xml { Refused, AsText };

// The meter, if one is given, may stop the reading or writing at each value.
QByteArray encode(const Value& value, Meter* meter = nullptr);
Value decode(const QByteArray& bytes, Meter* meter = nullptr, Xml xml = Xml::Refused);

struct Header {
    QString name;
    Value value;
    bool mustUnderstand = false;
};

// A call has the operation as its target, "/1" or the like as its response, and the list of its arguments as its
// value. Its answer has the target "/1/onResult" or "/1/onStatus" and no response.
struct Message {
    QString target;
    QString response;
    Value value;
};

struct Packet {
    QList<Header> headers;
    QList<Message> messages;
};

QByteArray encodePacket(const Packet& packet);
// A packet's bytes are its head followed by its messages, each encoded apart.
QByteArray encodePacketHead(const QList<Header>& headers, qsizetype messageCount);
QByteArray encodeMessage(const Message& message, Meter* meter = nullptr);
Packet decodePacket(const QByteArray& bytes, Meter* meter = nullptr, Xml xml = Xml::Refused);

}  // namespace Amf
}  // namespace tidewheel::inline runtime
