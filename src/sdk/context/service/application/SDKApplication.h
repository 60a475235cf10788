/*
 * Gives typed read access to three kinds of record. A view keeps a shallow copy of its record, and
 * its accessors look a field up by key and convert it when they are called. The factory for links
 * builds the nested app first and hands it to the link, so one create call yields both objects.
 * Flags are read strictly, with two exceptions: a subclass of the app view can change the reading,
 * and a version's mandatory mark also accepts text.
 */
#pragma once

// An app of the product line, the link between an app and one of its games, and a published version of this app.

#include "sdk/context/service/Records.h"

namespace tidewheel::platform::sdk {

// These strings are the keys of the records themselves; changing one makes its accessor miss the
// field.
struct ApplicationProperty {
    static constexpr auto ID = "id";
    static constexpr auto DEVICE_ID = "device_id";
    static constexpr auto HASH = "hash";
    static constexpr auto NAME = "name";
    static constexpr auto TITLE = "title";
    static constexpr auto DESCRIPTION = "description";
    static constexpr auto SKU = "sku";
    static constexpr auto CULTURE = "culture";
    static constexpr auto ICON = "icon";
    static constexpr auto URL = "url";
    static constexpr auto URI_SCHEME = "uri_scheme";
    static constexpr auto IS_AVAILABLE = "is_available";
    static constexpr auto ACTIVE = "active";
    static constexpr auto ICON_URL = "icon_url";
    static constexpr auto LONG_TITLE = "long_title";
};

class SDKApplication : public RecordView {
    using Field = ApplicationProperty;

public:
    // Fields later set or replaced on the caller's record do not show here, but nested values are
    // still shared with it.
    explicit SDKApplication(const Value& record) : RecordView(record.shallowCopy()) {}

    int id() const { return integer(Field::ID); }
    int deviceId() const { return integer(Field::DEVICE_ID); }
    // The app's application key.
    QString hash() const { return text(Field::HASH); }
    QString name() const { return text(Field::NAME); }
    QString title() const { return text(Field::TITLE); }
    QString description() const { return text(Field::DESCRIPTION); }
    QString sku() const { return text(Field::SKU); }
    QString culture() const { return text(Field::CULTURE); }
    QString icon() const { return text(Field::ICON); }
    QString url() const { return text(Field::URL); }
    bool isAvailable() const { return flag(Field::IS_AVAILABLE); }
    // The address that opens the app: {0} stands for the caller's key, {1} for a profile id, {2} for an element id.
    QString uriScheme() const { return text(Field::URI_SCHEME); }
    QString iconUrl() const { return text(Field::ICON_URL); }
    bool active() const { return flag(Field::ACTIVE); }
    QString longTitle() const { return text(Field::LONG_TITLE); }

protected:
    // Both isAvailable and active go through this method, so a subclass whose records spell flags
    // differently needs to override only this one.
    virtual bool flag(const QString& field) const { return strictFlag(field); }
};

using ISDKApplication = SDKApplication;
using ISDKApplicationFactory = IRecordFactory<ISDKApplication>;
using SDKApplicationFactory = RecordFactory<SDKApplication>;

struct ElementApplicationProperty {
    static constexpr auto HASH = "hash";
    static constexpr auto ID = "id";
    static constexpr auto ELEMENT_ID = "element_id";
    static constexpr auto APPLICATION_ID = "application_id";
    static constexpr auto NAME = "name";
    static constexpr auto TITLE = "title";
    static constexpr auto DESCRIPTION = "description";
    static constexpr auto IS_AVAILABLE = "is_available";
    static constexpr auto ACTIVE = "active";
    // The leading underscore belongs to the key. The value under it is a whole app record, not an
    // id.
    static constexpr auto APPLICATION = "_application";
};

// Joins one game to one app. Its name, title, description and flags are the link's own and can
// differ from those of the app it refers to.
class SDKElementApplication : public RecordView {
    using Field = ElementApplicationProperty;

public:
    // The app is made by the caller and must not be null, because application() hands it out
    // without a check.
    SDKElementApplication(const Value& record, Ref<ISDKApplication> application)
        : RecordView(record.shallowCopy()), _application(std::move(application)) {}

    // The game's key, not the app's.
    QString hash() const { return text(Field::HASH); }
    // Identifies the link itself; elementId and applicationId identify the two things it joins.
    int id() const { return integer(Field::ID); }
    int elementId() const { return integer(Field::ELEMENT_ID); }
    int applicationId() const { return integer(Field::APPLICATION_ID); }
    QString name() const { return text(Field::NAME); }
    QString title() const { return text(Field::TITLE); }
    QString description() const { return text(Field::DESCRIPTION); }
    // Read strictly in any case: an override of flag in an app subclass has no effect on the
    // link's two flags.
    bool isAvailable() const { return strictFlag(Field::IS_AVAILABLE); }
    bool active() const { return strictFlag(Field::ACTIVE); }
    // Never null: a record that nests none has an empty one.
    const Ref<ISDKApplication>& application() const { return _application; }

private:
    Ref<ISDKApplication> _application;
};

using ISDKElementApplication = SDKElementApplication;
using ISDKElementApplicationFactory = IRecordFactory<ISDKElementApplication>;

// Makes the link and its app together, leaving the choice of the app's class to the factory it is
// given.
class SDKElementApplicationFactory : public ISDKElementApplicationFactory {
public:
    // Taking the interface lets a caller supply a factory that makes a subclass of SDKApplication.
    // It must not be null, since create calls it without a check.
    explicit SDKElementApplicationFactory(Ref<ISDKApplicationFactory> applications)
        : _applications(std::move(applications)) {}

    // The nested record is passed on even when it is absent; the app factory then makes an app
    // without values.
    Ref<ISDKElementApplication> create(const Value& record) override {
        return make<SDKElementApplication>(record,
                                           _applications->create(record[ElementApplicationProperty::APPLICATION]));
    }

private:
    Ref<ISDKApplicationFactory> _applications;
};

struct ApplicationVersionProperty {
    static constexpr auto ID = "id";
    static constexpr auto NAME = "name";
    static constexpr auto IS_MANDATORY = "is_mandatory";
    static constexpr auto DESCRIPTION = "description";
    static constexpr auto CREATED_AT = "created_at";
    // The constant's name lacks a letter of its key, which is "updated_at".
    static constexpr auto UPDATE_AT = "updated_at";
};

class SDKApplicationVersion : public RecordView {
    using Field = ApplicationVersionProperty;

public:
    explicit SDKApplicationVersion(const Value& record) : RecordView(record.shallowCopy()) {}

    // Text here, whereas the ids of apps and links are integers.
    QString id() const { return text(Field::ID); }
    // The version's text, such as "1.2.0".
    QString name() const { return text(Field::NAME); }
    // Accepts the text "true" besides what strictFlag accepts. The comparison is case-sensitive,
    // so "TRUE" does not match it.
    bool isMandatory() const { return strictFlag(Field::IS_MANDATORY) || text(Field::IS_MANDATORY) == "true"; }
    QString description() const { return text(Field::DESCRIPTION); }
    // Empty when there is no date to give, so test it before use; the same holds for updatedAt.
    std::optional<QDateTime> createdAt() const { return date(Field::CREATED_AT); }
    std::optional<QDateTime> updatedAt() const { return date(Field::UPDATE_AT); }
};

using ISDKApplicationVersion = SDKApplicationVersion;

}  // namespace tidewheel::platform::sdk
