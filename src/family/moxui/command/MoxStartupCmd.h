#pragma once

// Brings the platform side of the application up: marketing, device, market, account, children, the current child,
// the offline queue and the data needed offline. No step's failure stops it; its result is the last step's.
// On the way it sends MoxStartupEvent::ACCOUNT_STARTUP_COMPLETE on itself.

#include "family/moxui/command/MoxBaseSequentialCommand.h"

namespace tidewheel::moxui {

class MoxStartupCmd : public MoxBaseSequentialCommand {
public:
    static constexpr auto ID = MoxStartupCommandId::STARTUP;
    MoxStartupCmd() : MoxBaseSequentialCommand(ID) {}

private:
    void addCommands() override;
    bool processCommandResult(const IMoxExecutable& command, const IMoxExecutableResult& result) override;
    void addProfileCommands();
};

}  // namespace tidewheel::moxui
