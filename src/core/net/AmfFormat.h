#pragma once

// What the AMF writer and reader share: the type markers, and the limits on a value.

#include "core/core/Error.h"
#include "core/net/Amf.h"

namespace tidewheel::inline runtime {
namespace Amf {

enum class Marker : quint8 {
    Undefined,
    Null,
    False,
    True,
    Integer,
    Double,
    String,
    XmlDocument,
    Date,
    Array,
    Object,
    Xml
};

// A packet's values start in the older encoding and switch to AMF3 with the last marker.
enum class OldMarker : quint8 {
    Number = 0x00,
    Boolean = 0x01,
    String = 0x02,
    Object = 0x03,
    Null = 0x05,
    Undefined = 0x06,
    Reference = 0x07,
    MixedArray = 0x08,
    ObjectEnd = 0x09,
    StrictArray = 0x0A,
    Date = 0x0B,
    LongString = 0x0C,
    TypedObject = 0x10,
    Amf3 = 0x11,
};

constexpr quint16 PACKET_VERSION = 3;
constexpr int INTEGER_LIMIT = 1 << 28;

// Measures a value as if its references were written out, since that is what walking it costs: a few bytes of
// references can stand for a cycle, or for a tree of any depth and size.
class Extent {
public:
    // Numbers a new list, record or date, as references do.
    int open() {
        _open.push_back(int(_objects.size()));
        _objects.push_back({.size = _size, .depth = 0, .complete = false});
        check(0);
        return _open.back();
    }

    void close() {
        Measure& closed = _objects[std::size_t(_open.back())];
        _open.pop_back();
        closed = {.size = _size - closed.size, .depth = closed.depth + 1, .complete = true};
        deepen(closed.depth);
    }

    void refer(std::size_t index) {
        if (index >= _objects.size() || !_objects[index].complete)
            throw Error("AMF: a reference to an unknown or enclosing object");
        deepen(_objects[index].depth);
        grow(_objects[index].size);
        check(_objects[index].depth);
    }

    void countValue() { grow(VALUE_SIZE); }
    void countText(const QString& text) { grow(text.size()); }

private:
    static constexpr qint64 VALUE_SIZE = 32;
    static constexpr qint64 LARGEST = 256 << 20;

    struct Measure {
        qint64 size;  // while the object is open, the total size before it
        std::size_t depth;
        bool complete;
    };

    void grow(qint64 size) {
        _size += size;
        if (_size > LARGEST)
            throw Error("AMF: the value is too large");
    }

    void deepen(std::size_t childDepth) {
        if (_open.empty())
            return;
        std::size_t& depth = _objects[std::size_t(_open.back())].depth;
        depth = std::max(depth, childDepth);
    }

    void check(std::size_t depthBelow) const {
        if (_open.size() + depthBelow > DEEPEST)
            throw Error("AMF: the value is nested too deeply");
    }

    std::vector<Measure> _objects;
    std::vector<int> _open;
    qint64 _size = 0;
};

}  // namespace Amf
}  // namespace tidewheel::inline runtime
