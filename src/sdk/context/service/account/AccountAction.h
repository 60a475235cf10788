#pragma once

// The operations on a parent's account.

#include "sdk/utils/service/SDKServiceDefinition.h"

namespace tidewheel::platform::sdk {

struct AccountAction {
    static inline const SDKServiceDefinition CREATE{
        "account.create", {"application_key", "email", "password"}, Connection::Required};
    static inline const SDKServiceDefinition AUTHENTICATE{
        "account.authenticate", {"application_key", "email", "password"}, Connection::Required};
    static inline const SDKServiceDefinition RETRIEVE{"account.retrieve", {"application_key"}, Connection::Required};
    static inline const SDKServiceDefinition REGISTER{"account.register", {"application_key", "access_token"}};
    static inline const SDKServiceDefinition CHANGE_PASSWORD{
        "account.changePassword", {"access_token", "password"}, Connection::Required};
    static inline const SDKServiceDefinition GET{"account.getInfo", {"access_token"}};
    static inline const SDKServiceDefinition RESET_PASSWORD{
        "account.resetPassword", {"application_key", "email"}, Connection::Required};
    // Names an entry of the store; the gateway never hears of it.
    static inline const SDKServiceDefinition GET_LAST_LOGGED_ACCOUNT{"account.getLastLoggedAccount", {}};
    static inline const SDKServiceDefinition LOGOUT{
        "account.logout", {"application_key", "access_token"}, Connection::Required};
};

// The field under which answers and stored entries hold the account's record.
inline constexpr auto ACCOUNT_FIELD = "account";

}  // namespace tidewheel::platform::sdk
