/*
 * Keeps /proc/self/statm open for the object's lifetime and reads it afresh from its start at each
 * call, turning page counts into bytes.
 */
#include "gateway/Resident.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>

namespace tidewheel::gateway {

Resident::Resident()
    : _file(::open("/proc/self/statm", O_RDONLY | O_CLOEXEC)), _pageSize(qint64(sysconf(_SC_PAGESIZE))) {}

Resident::~Resident() {
    if (_file >= 0)
        ::close(_file);
}

qint64 Resident::bytes() const {
    // Pages: all that is mapped, those resident, and those of the resident that files back.
    char text[128];
    const ssize_t size = _file < 0 ? -1 : ::pread(_file, text, sizeof text, 0);
    if (size <= 0)
        return 0;
    const char* const end = text + size;
    qint64 fields[3] = {};
    const char* at = text;
    for (qint64& field : fields) {
        const auto [next, error] = std::from_chars(at, end, field);
        // A number that runs to the end of what was read may be cut short, so a separator must
        // follow it.
        if (error != std::errc() || next == end)
            return 0;
        at = next + 1;
    }
    // With pages of 4096 bytes, 1200 resident and 300 file-backed give 3686400.
    return std::max<qint64>(fields[1] - fields[2], 0) * _pageSize;
}

}  // namespace tidewheel::gateway
