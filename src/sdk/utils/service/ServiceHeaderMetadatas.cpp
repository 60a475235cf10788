/*
 * Keeps one process-wide list of headers in the order they were added, with a time stamp and a
 * counter that let a reader notice changes. Lookups and listings return copies, so editing a
 * returned header does not alter the list.
 */
#include "sdk/utils/service/ServiceHeaderMetadatas.h"

#include "core/core/Clock.h"

namespace tidewheel::platform::sdk {

namespace {

struct HeaderList {
    std::vector<ServiceHeaderMetadata> headers;
    quint32 lastModified = 0;
    int changeCount = 0;

    void touch() {
        // The conversion to 32 bits wraps around, so a later stamp can be the smaller number;
        // changeCount is the one to compare for order.
        lastModified = quint32(qint64(Clock::now()));
        ++changeCount;
    }
};

HeaderList& list() {
    static Immortal<HeaderList> headers;
    return *headers;
}

}  // namespace

// To give an existing key another value, remove it first.
ServiceHeaderMetadata ServiceHeaderMetadatas::add(const QString& key, const Value& value) {
    list().touch();
    if (const auto existing = get(key))
        return *existing;
    list().headers.push_back({key, value});
    return list().headers.back();
}

std::optional<ServiceHeaderMetadata> ServiceHeaderMetadatas::remove(const QString& key) {
    // Fetched before the erase, which would leave nothing to return. Removing an unknown key
    // returns nothing and does not count as a change.
    auto removed = get(key);
    if (std::erase_if(list().headers, [&](const auto& header) { return header.key == key; }) > 0)
        list().touch();
    return removed;
}

std::optional<ServiceHeaderMetadata> ServiceHeaderMetadatas::get(const QString& key) {
    const auto found = std::ranges::find(list().headers, key, &ServiceHeaderMetadata::key);
    return found == list().headers.end() ? std::nullopt : std::optional(*found);
}

std::vector<ServiceHeaderMetadata> ServiceHeaderMetadatas::headerMetadatas() {
    return list().headers;
}

quint32 ServiceHeaderMetadatas::lastModified() {
    return list().lastModified;
}

int ServiceHeaderMetadatas::changeCount() {
    return list().changeCount;
}

}  // namespace tidewheel::platform::sdk
