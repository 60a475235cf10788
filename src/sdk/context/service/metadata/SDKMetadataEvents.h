#pragma once

// The completion events of the two metadata services, which share their types.

#include "sdk/context/service/Family.h"
#include "sdk/context/service/metadata/SDKMetadata.h"

namespace tidewheel::platform::sdk {

class SDKMetadataRetrieveEvent : public CompletionEvent<SDKMetadataRetrieveEvent, Ref<ISDKMetadata>> {
public:
    static constexpr auto METADATA_RETRIEVE_COMPLETED = "metadataRetrieveCompleted";

    using CompletionEvent::CompletionEvent;

    const Ref<ISDKMetadata>& metadata() const { return payload(); }
};

class SDKMetadataSaveEvent : public EventKind<SDKMetadataSaveEvent, SDKServiceCallEvent> {
public:
    static constexpr auto METADATA_SAVE_COMPLETED = "metadataSaveCompleted";

    using EventKind::EventKind;
};

struct SDKAccountMetadataRetrieveEvent : EventKind<SDKAccountMetadataRetrieveEvent, SDKMetadataRetrieveEvent> {
    using EventKind::EventKind;
};

struct SDKAccountMetadataSaveEvent : EventKind<SDKAccountMetadataSaveEvent, SDKMetadataSaveEvent> {
    using EventKind::EventKind;
};

struct SDKDeviceMetadataRetrieveEvent : EventKind<SDKDeviceMetadataRetrieveEvent, SDKMetadataRetrieveEvent> {
    using EventKind::EventKind;
};

struct SDKDeviceMetadataSaveEvent : EventKind<SDKDeviceMetadataSaveEvent, SDKMetadataSaveEvent> {
    using EventKind::EventKind;
};

}  // namespace tidewheel::platform::sdk
