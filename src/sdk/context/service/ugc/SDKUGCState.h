#pragma once

// A state is one saved piece of a child's work, and a definition one of its components. Both have a uid from the
// start, and a hash once the gateway knows them.

#include "sdk/context/service/Records.h"

namespace tidewheel::platform::sdk {

struct SDKUGCStateDefinitionProperty {
    static constexpr auto UID = "uid";
    static constexpr auto HASH = "hash";
    static constexpr auto CLASS_NAME = "class_name";
    static constexpr auto TYPE = "type";
    static constexpr auto DATA = "data";
    static constexpr auto CREDENTIAL = "credential";
    static constexpr auto CREATED_AT = "created_at";
    static constexpr auto UPDATED_AT = "updated_at";
};

// A game may derive its own; what a subclass answers is what is saved.
class SDKUGCStateDefinition : public RecordView {
    using Field = SDKUGCStateDefinitionProperty;

public:
    explicit SDKUGCStateDefinition(const Value& record) : RecordView(record.shallowCopy()) {}

    virtual Value serialize() const;
    virtual bool inject(const Value& record);

    virtual QString uid() const { return text(Field::UID); }
    virtual std::optional<QString> hash() const { return record()[Field::HASH].optionalText(); }
    virtual std::optional<QString> type() const { return record()[Field::TYPE].optionalText(); }
    // Selects a custom factory.
    virtual std::optional<QString> className() const { return record()[Field::CLASS_NAME].optionalText(); }
    // The content itself: change it in place, then save.
    virtual Value data() const { return record()[Field::DATA].orElse(nullptr); }
    virtual std::optional<QString> credential() const { return record()[Field::CREDENTIAL].optionalText(); }
};

using ISDKUGCStateDefinition = SDKUGCStateDefinition;

struct SDKUGCStateProperty {
    static constexpr auto ID = "id";
    static constexpr auto UID = "uid";
    static constexpr auto HASH = "hash";
    static constexpr auto CATEGORY = "category";
    static constexpr auto ELEMENT_ID = "element_id";
    static constexpr auto DEFINITIONS = "definitions";
    static constexpr auto CREATED_AT = "created_at";
    static constexpr auto UPDATED_AT = "updated_at";
};

class SDKUGCState : public RecordView {
    using Field = SDKUGCStateProperty;

public:
    explicit SDKUGCState(const Value& record) : RecordView(nullptr) { inject(record); }

    // Also drops the definitions, which the factory then adds again. A date that the record lacks is now.
    bool inject(const Value& record);
    Value serialize() const;
    // A definition that is there already is not repeated.
    void add(const Ref<ISDKUGCStateDefinition>& definition);
    void remove(const Ref<ISDKUGCStateDefinition>& definition);

    int id() const { return integer(Field::ID); }
    QString uid() const { return text(Field::UID); }
    std::optional<QString> hash() const { return record()[Field::HASH].optionalText(); }
    std::optional<QString> elementId() const { return record()[Field::ELEMENT_ID].optionalText(); }
    std::optional<QString> category() const { return record()[Field::CATEGORY].optionalText(); }
    // No list until the first `add`.
    const std::optional<RefList<ISDKUGCStateDefinition>>& definitions() const { return _definitions; }
    const std::optional<QDateTime>& createdAt() const { return _createdAt; }
    const std::optional<QDateTime>& updatedAt() const { return _updatedAt; }

private:
    std::optional<RefList<ISDKUGCStateDefinition>> _definitions;
    std::optional<QDateTime> _createdAt;
    std::optional<QDateTime> _updatedAt;
};

using ISDKUGCState = SDKUGCState;

}  // namespace tidewheel::platform::sdk
