#pragma once

// Choosing the current child, and the changes of a child that take more than one step.

#include "family/moxui/command/MoxBaseSequentialCommand.h"
#include "family/moxui/parent/model/OlloProfile.h"

namespace tidewheel::moxui {

// Makes somebody current, whatever fails: the child who played last, else the first listed, else the guest.
class MoxProfileCredentialCmd : public MoxBaseSequentialCommand {
public:
    static constexpr auto ID = MoxCommandGroup::PROFILE_CREDENTIAL_COMMAND;
    MoxProfileCredentialCmd() : MoxBaseSequentialCommand(ID) {}

protected:
    using MoxBaseSequentialCommand::MoxBaseSequentialCommand;

    void addCommands() override;
    bool processCommandResult(const IMoxExecutable& command, const IMoxExecutableResult& result) override;
    void addAuthentication(int profileId);

private:
    void addFallBack(int failedProfileId);
};

struct MoxProfilesRefreshParameters {
    // The child to make current; -1 only refreshes the list.
    int profileId = -1;
};

// After a child was created, edited or deleted: synchronises, lists the children again and makes the wanted one
// current. When that child is gone or fails, it chooses as at start-up, so that the session never keeps a dead token.
class MoxProfilesRefreshCmd : public MoxProfileCredentialCmd {
public:
    static constexpr auto ID = MoxCommandGroup::PROFILE_REFRESH_COMMAND;
    MoxProfilesRefreshCmd() : MoxProfileCredentialCmd(ID) {}

private:
    void addCommands() override;
    bool processCommandResult(const IMoxExecutable& command, const IMoxExecutableResult& result) override;
};

// A failed avatar save does not show in it.
struct MoxProfileGroupResult {
    int profileId = -1;

    bool success() const { return profileId != -1; }
};

struct MoxProfileCreateGroupParameters {
    QString name;
    Ref<IAvatarData> avatar;
    std::optional<QDateTime> birthday;
};

using MoxProfileCreateGroupResult = MoxProfileGroupResult;

// Creates a child, then saves the avatar.
class MoxProfileCreateGroupCmd : public MoxBaseSequentialCommand {
public:
    using Result = MoxProfileCreateGroupResult;
    static constexpr auto ID = MoxCommandGroup::PROFILE_CREATE_COMMAND_GROUP;
    MoxProfileCreateGroupCmd() : MoxBaseSequentialCommand(ID) {}

private:
    void addCommands() override;
    IMoxExecutableParameters fetchCommandParameters(const IMoxExecutable& command) const override;
    void sequentialCommandFinished(bool) override { finished(Result{createdProfileId()}); }
    int createdProfileId() const;
};

struct MoxProfileEditGroupParameters {
    // Carries the edited name, birthday and avatar.
    Ref<OlloProfile> profile;
};

using MoxProfileEditGroupResult = MoxProfileGroupResult;

// Edits a child, then saves the avatar.
class MoxProfileEditGroupCmd : public MoxBaseSequentialCommand {
public:
    using Result = MoxProfileEditGroupResult;
    static constexpr auto ID = MoxCommandGroup::PROFILE_EDIT_COMMAND_GROUP;
    MoxProfileEditGroupCmd() : MoxBaseSequentialCommand(ID) {}

private:
    void addCommands() override;
    void sequentialCommandFinished(bool success) override;
};

}  // namespace tidewheel::moxui
