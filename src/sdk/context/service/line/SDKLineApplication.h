#pragma once

// An app of the product line with its variables and its resources: pictures by category, each with its files.

#include "sdk/context/service/application/SDKApplication.h"
#include "sdk/context/service/metadata/SDKMetadata.h"

#include <algorithm>

namespace tidewheel::platform::sdk {

// An ordered list that holds no object twice.
template <class Item>
class ResourceList : public virtual Object {
public:
    explicit ResourceList(RefList<Item> items = {}) : _items(std::move(items)) {}

    void add(const Ref<Item>& item) {
        if (std::find(_items.begin(), _items.end(), item) == _items.end())
            _items.push_back(item);
    }
    const RefList<Item>& resources() const { return _items; }

private:
    RefList<Item> _items;
};

struct SDKLineApplicationResourceFileProperty {
    static constexpr auto ID = "id";
    static constexpr auto APPLICATION_RESOURCE_ID = "application_resource_id";
    static constexpr auto NAME = "name";
    static constexpr auto TITLE = "title";
    static constexpr auto DESCRIPTION = "description";
    static constexpr auto FILE_NAME = "filename";
    static constexpr auto FILE_URL = "file_url";
    static constexpr auto CREATED_AT = "created_at";
    static constexpr auto UPDATED_AT = "updated_at";
};

// What a resource and a file both have.
template <class Field>
class LineResourceRecord : public RecordView {
public:
    explicit LineResourceRecord(const Value& record) : RecordView(record.shallowCopy()) {}

    int id() const { return integer(Field::ID); }
    QString name() const { return text(Field::NAME); }
    QString title() const { return text(Field::TITLE); }
    QString description() const { return text(Field::DESCRIPTION); }
    std::optional<QDateTime> createdAt() const { return date(Field::CREATED_AT); }
    std::optional<QDateTime> updatedAt() const { return date(Field::UPDATED_AT); }
};

class SDKLineApplicationResourceFile : public LineResourceRecord<SDKLineApplicationResourceFileProperty> {
    using Field = SDKLineApplicationResourceFileProperty;

public:
    using LineResourceRecord::LineResourceRecord;

    int applicationResourceId() const { return integer(Field::APPLICATION_RESOURCE_ID); }
    QString fileName() const { return text(Field::FILE_NAME); }
    QString fileUrl() const { return text(Field::FILE_URL); }
};

using ISDKLineApplicationResourceFile = SDKLineApplicationResourceFile;
using SDKLineApplicationResourceFiles = ResourceList<ISDKLineApplicationResourceFile>;
using ISDKLineApplicationResourceFiles = SDKLineApplicationResourceFiles;

struct SDKLineApplicationResourceProperty {
    static constexpr auto ID = "id";
    static constexpr auto APPLICATION_ID = "application_id";
    static constexpr auto RESOURCE_CATEGORY_NAME = "resource_category_name";
    static constexpr auto NAME = "name";
    static constexpr auto TITLE = "title";
    static constexpr auto DESCRIPTION = "description";
    static constexpr auto RANKING = "ranking";
    static constexpr auto CREATED_AT = "created_at";
    static constexpr auto UPDATED_AT = "updated_at";
    static constexpr auto PUBLICATION_DATE = "publication_date";
    static constexpr auto EXPIRATION_DATE = "expiration_date";
    static constexpr auto ACTIVE = "active";
    static constexpr auto RESOURCES = "resources";
};

class SDKLineApplicationResource : public LineResourceRecord<SDKLineApplicationResourceProperty> {
    using Field = SDKLineApplicationResourceProperty;

public:
    static constexpr int DEFAULT_ORDER_NUM = 0;

    explicit SDKLineApplicationResource(const Value& record);

    int applicationId() const { return integer(Field::APPLICATION_ID); }
    QString resourceCategoryName() const { return text(Field::RESOURCE_CATEGORY_NAME); }
    int ranking() const { return record()[Field::RANKING].orElse(DEFAULT_ORDER_NUM).toInt(); }
    std::optional<QDateTime> publicationDate() const { return date(Field::PUBLICATION_DATE); }
    std::optional<QDateTime> expirationDate() const { return date(Field::EXPIRATION_DATE); }
    bool active() const { return strictFlag(Field::ACTIVE); }
    // Never null.
    const Ref<ISDKLineApplicationResourceFiles>& resourceFiles() const { return _files; }

private:
    Ref<ISDKLineApplicationResourceFiles> _files;
};

using ISDKLineApplicationResource = SDKLineApplicationResource;

class SDKLineApplicationResources : public ResourceList<ISDKLineApplicationResource> {
public:
    using ResourceList::ResourceList;

    // The first of that category, or null.
    Ref<ISDKLineApplicationResource> retrieveByResourceCategoryName(const QString& name) const;
};

using ISDKLineApplicationResources = SDKLineApplicationResources;

class SDKLineApplicationVariables : public SDKBaseMetadata {
public:
    using SDKBaseMetadata::SDKBaseMetadata;

    bool getBoolean(const QString& key, bool defaultValue = false) const;
    // A value that is no number gives not-a-number, not the default.
    double getNumber(const QString& key, double defaultValue = 0) const { return get(key, defaultValue).toNumber(); }
    // Null for anything but a list: a text is not split.
    Value getArray(const QString& key, const Value& defaultValue = nullptr) const;
};

using ISDKLineApplicationVariables = SDKLineApplicationVariables;

struct SDKLineApplicationProperty : ApplicationProperty {
    static constexpr auto VARIABLES = "variables";
    static constexpr auto APPLICATION_RESOURCES = "application_resources";
};

class SDKLineApplication : public SDKApplication {
public:
    explicit SDKLineApplication(const Value& record);

    // Neither is ever null.
    const Ref<ISDKLineApplicationResources>& resources() const { return _resources; }
    const Ref<ISDKLineApplicationVariables>& variables() const { return _variables; }

protected:
    // Here the text "true" counts as well.
    bool flag(const QString& field) const override;

private:
    Ref<ISDKLineApplicationResources> _resources;
    Ref<ISDKLineApplicationVariables> _variables;
};

using ISDKLineApplication = SDKLineApplication;
using ISDKLineApplicationFactory = IRecordFactory<ISDKLineApplication>;
using SDKLineApplicationFactory = RecordFactory<SDKLineApplication>;

}  // namespace tidewheel::platform::sdk
