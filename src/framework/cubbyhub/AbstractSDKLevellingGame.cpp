/*
 * Makes the levelling data on first request, or anew when the host gives a record, and passes its
 * events on through dispatch().
 */
#include "framework/cubbyhub/AbstractSDKLevellingGame.h"

namespace tidewheel::cubbyhub {

Ref<SDKLevellingData> AbstractSDKLevellingGame::getLevellingData() {
    if (!_levellingData)
        setLevellingData(Value::record());
    return _levellingData;
}

void AbstractSDKLevellingGame::setLevellingData(const Value& record) {
    _levellingData = make<SDKLevellingData>();
    // Listening starts before init(), so that an event raised while the record is read also gets
    // through.
    for (const auto type : {SDKEvent::UPDATE_LEVELLINGDATA, SDKEvent::SET_LEVELCOMPLETED, SDKEvent::SET_GROUPCOMPLETED})
        _levellingData->addEventListener(type, this, &SDKBase::dispatch);
    _levellingData->init(record);
}

void AbstractSDKLevellingGame::onConstructed() {
    SDKUtils::registerLevellingGame(this);
    SDKGameBase::onConstructed();
}

}  // namespace tidewheel::cubbyhub
