#pragma once

// The headers that the remoting transport sends with every request: one list for the whole run.

#include "core/core/Value.h"

#include <vector>

namespace tidewheel::platform::sdk {

struct ServiceHeaderProperty {
    static constexpr auto DEVICE_KEY = "device_key";
    static constexpr auto MARKET_KEY = "market_key";
};

struct ServiceHeaderMetadata {
    QString key;
    Value value;
};

using IServiceHeaderMetadata = ServiceHeaderMetadata;

struct ServiceHeaderMetadatas : ServiceHeaderProperty {
    // A header that exists keeps its value.
    static ServiceHeaderMetadata add(const QString& key, const Value& value);
    static std::optional<ServiceHeaderMetadata> remove(const QString& key);
    static std::optional<ServiceHeaderMetadata> get(const QString& key);
    static bool has(const QString& key) { return get(key).has_value(); }
    // True from the first `add` on.
    static bool hasHeaderMetadatas() { return changeCount() > 0; }
    static std::vector<ServiceHeaderMetadata> headerMetadatas();

    // The clock at the last change.
    static quint32 lastModified();
    // Grows with every change, also with two in one millisecond.
    static int changeCount();
};

}  // namespace tidewheel::platform::sdk
