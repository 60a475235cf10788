/*
 * Wraps one recommendation record in getters that look a field up when it is asked for. The game
 * view extends the app view because a record carries both sets of fields, so from a game one can
 * also reach the app to open.
 */
#pragma once

// A recommendation names a game and the app that it belongs to, and can be read as either.

#include "sdk/context/service/Records.h"

namespace tidewheel::platform::sdk {

struct RecommendedProperty {
    static constexpr auto ELEMENT_ID = "element_id";
    static constexpr auto ELEMENT_KEY = "element_key";
    static constexpr auto ELEMENT_TITLE = "element_title";
    static constexpr auto ELEMENT_ICON_URL = "element_icon_url";
    // The constant speaks of an element, but the field holds the icon of the app and is read by
    // applicationIcon; the game's own icon is in element_icon_url.
    static constexpr auto ELEMENT_APPLICATION_ICON_URL = "application_icon_url";
    static constexpr auto APPLICATION_ID = "application_id";
    static constexpr auto APPLICATION_KEY = "application_key";
    static constexpr auto APPLICATION_TITLE = "application_title";
    static constexpr auto APPLICATION_URL = "application_url";
    static constexpr auto APPLICATION_URI_SCHEME = "application_uri_scheme";
    static constexpr auto ELEMENT_PROGRESSION_DEFINITION = "element_progression_definition";
    static constexpr auto ELEMENT_APPLICATION = "_element_applications";
};

// Wraps the record that it is given and adds no fields of its own, so a change made to the record
// shows in the getters.
class SDKApplicationRecommended : public RecordView {
public:
    using RecordView::RecordView;

    // Tells apps apart when a list is thinned out: two records with the same id count as one app.
    int applicationId() const { return integer(RecommendedProperty::APPLICATION_ID); }
    // Compared with the session's key to leave this app out of the app lists.
    QString applicationKey() const { return text(RecommendedProperty::APPLICATION_KEY); }
    QString applicationIcon() const { return text(RecommendedProperty::ELEMENT_APPLICATION_ICON_URL); }
    QString applicationTitle() const { return text(RecommendedProperty::APPLICATION_TITLE); }
    QString applicationUriScheme() const { return text(RecommendedProperty::APPLICATION_URI_SCHEME); }
    QString applicationUrl() const { return text(RecommendedProperty::APPLICATION_URL); }
    // The record itself, not a copy.
    const Value& data() const { return record(); }
};

// Can stand wherever an app view is expected, and the inherited getters then describe the app that
// the game belongs to.
class SDKElementRecommended : public SDKApplicationRecommended {
public:
    using SDKApplicationRecommended::SDKApplicationRecommended;

    // Names the game, while applicationId names its app and is shared by the games of that app.
    int elementId() const { return integer(RecommendedProperty::ELEMENT_ID); }
    QString elementKey() const { return text(RecommendedProperty::ELEMENT_KEY); }
    QString elementTitle() const { return text(RecommendedProperty::ELEMENT_TITLE); }
    QString elementIcon() const { return text(RecommendedProperty::ELEMENT_ICON_URL); }
};

using ISDKApplicationRecommended = SDKApplicationRecommended;
using ISDKElementRecommended = SDKElementRecommended;

}  // namespace tidewheel::platform::sdk
