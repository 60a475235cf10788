#pragma once

// What the process holds in memory of its own, as the system counts it.

#include <QtGlobal>

namespace tidewheel::gateway {

// Reads the process's resident memory that no file backs: its heap, including what the allocator keeps free, the
// threads' stacks, and the blocks mapped apart. Cheap enough to read every few milliseconds.
class Resident {
public:
    Resident();
    Resident(const Resident&) = delete;
    ~Resident();

    // In bytes; 0 when the system does not tell.
    qint64 bytes() const;

private:
    const int _file;
    const qint64 _pageSize;
};

}  // namespace tidewheel::gateway
