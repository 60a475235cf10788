#pragma once

// A test of the real application, without a gateway. Its parameter says whether the device is a phone.

#include "support/core/RuntimeTest.h"
#include "support/weather/ScriptedChild.h"

namespace tidewheel::games::zumi::weather {

class GameTest : public RuntimeTest, public testing::WithParamInterface<bool> {
public:
    static std::string deviceName(const testing::TestParamInfo<bool>& isPhone) {
        return isPhone.param ? "Phone" : "Tablet";
    }

protected:
    // Says what was on the screen when a test failed.
    void TearDown() override;

    // The application starts at the first call of either.
    Driver& driver();
    ScriptedChild& child();

    // A missing asset or label is only logged, and play goes on.
    void expectNoErrors();
    // Saves the screen in the folder that TIDEWHEEL_SHOTS names, if it names one.
    void shot(const QString& name);

private:
    Ref<Driver> _driver;
    Ref<ScriptedChild> _child;
    QStringList _errors;
};

}  // namespace tidewheel::games::zumi::weather
