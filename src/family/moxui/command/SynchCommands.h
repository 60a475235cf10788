#pragma once

// The commands that move data between the store and the platform. They hand the work to a bulk cacher, the platform
// context or the synchronisation manager, and wait for its end, which also comes without a connection.

#include "family/moxui/command/MoxBaseCommand.h"

namespace tidewheel::platform::sdk {
class ISDKDataCacheManager;
class ISDKProfileToken;
}  // namespace tidewheel::platform::sdk

namespace tidewheel::moxui {

struct MoxSynchCommand {
    static constexpr auto SYNCH_PROFILES = "synchProfilesCommand";
    static constexpr auto SYNCH_LOCAL = "synchLocalCommand";
    static constexpr auto SYNCH_STARTUP = "synchStartupCommand";
    static constexpr auto SYNCH_GUEST_TO_PROFILE = "synchGuestToProfileDataCommand";
    static constexpr auto SYNCH_ONLINE_DATA = "synchOnlineDataCommand";
};

using MoxSynchResult = MoxFlagResult;

class MoxBaseSynchCmd : public MoxBaseCommand {
public:
    using Result = MoxSynchResult;

protected:
    using MoxBaseCommand::MoxBaseCommand;

    // Ends with success on that event of the platform context.
    void finishOn(const QString& contextEventType);
    // Ends with the cacher's run, and cancels it when disposed before.
    void runCacher(Ref<platform::sdk::ISDKDataCacheManager> cacher);
    virtual void onCached(bool success) { finished(Result{success}); }

private:
    void internalDispose() override;

    Ref<platform::sdk::ISDKDataCacheManager> _cacher;
};

// Caches the list of the account's children.
class MoxSynchProfilesCmd : public MoxBaseSynchCmd {
public:
    static constexpr auto ID = MoxSynchCommand::SYNCH_PROFILES;
    MoxSynchProfilesCmd() : MoxBaseSynchCmd(ID) {}

private:
    void internalExecute() override;
};

struct MoxSynchLocalParameters {
    // Only sets the replay going, which then ends by itself: nobody waits for a gateway that is slow to take it.
    bool inBackground = false;
};

// Pushes the offline queue, if it holds anything.
class MoxSynchLocalCmd : public MoxBaseSynchCmd {
public:
    static constexpr auto ID = MoxSynchCommand::SYNCH_LOCAL;
    MoxSynchLocalCmd() : MoxBaseSynchCmd(ID) {}

private:
    void internalExecute() override;
};

// Fetches what the application needs offline, then has the models read their data again.
class MoxSynchStartupCmd : public MoxBaseSynchCmd {
public:
    static constexpr auto ID = MoxSynchCommand::SYNCH_STARTUP;
    MoxSynchStartupCmd() : MoxBaseSynchCmd(ID) {}

private:
    void internalExecute() override;
    void onCached(bool success) override;
};

struct MoxSynchGuestToProfileParameters {
    Ref<platform::sdk::ISDKProfileToken> profileToken;
};

// Gives what the guest has played to a child, then synchronises fully.
class MoxSynchGuestToProfileCmd : public MoxBaseSynchCmd {
public:
    static constexpr auto ID = MoxSynchCommand::SYNCH_GUEST_TO_PROFILE;
    MoxSynchGuestToProfileCmd() : MoxBaseSynchCmd(ID) {}

private:
    void internalExecute() override;
};

// Refreshes the cached answers, behind the busy banner.
class MoxSynchOnlineDataCmd : public MoxBaseSynchCmd {
public:
    static constexpr auto ID = MoxSynchCommand::SYNCH_ONLINE_DATA;
    MoxSynchOnlineDataCmd() : MoxBaseSynchCmd(ID) {}

private:
    void internalExecute() override;
};

}  // namespace tidewheel::moxui
