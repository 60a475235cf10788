#pragma once

// A test in which a bare levelling game runs, and the test plays its host. The application's folder is
// tests/fixtures/loading.

#include "core/core/Error.h"
#include "core/io/Files.h"
#include "framework/cubbyhub/AbstractSDKLevellingGame.h"
#include "support/core/Fixtures.h"
#include "support/stage/StageTest.h"
#include "toolkit/Application.h"

namespace tidewheel {

template <class Base>
class Runnable : public Base, public cubbyhub::ISDKMultiScreenRunnable {
public:
    void init() override {}
    void start() override {}
    void sleep() override {}
    void wakeup() override {}
    void destroy() override {}
    void goBack() override {}
};

class HostedTest : public StageTest {
protected:
    HostedTest() {
        Files::setApplicationFolder(fixturePath("loading"));
        game->setElementName("bare");
        for (const auto type : {cubbyhub::SDKEvent::ERROR, cubbyhub::SDKEvent::FATAL_ERROR}) {
            host->addEventListener(type, owner(), [this](const cubbyhub::SDKEvent& event) {
                _reports.append(event.type() + ": " + event.data().toText());
            });
        }
    }

    // The errors that reached the host since last taken, as "TYPE: message".
    std::vector<std::string> takeReports() {
        std::vector<std::string> reports;
        for (const QString& report : std::exchange(_reports, {}))
            reports.push_back(report.toStdString());
        return reports;
    }

    Ref<toolkit::Application> host = make<toolkit::Application>();
    Ref<cubbyhub::AbstractSDKLevellingGame> game = make<Runnable<cubbyhub::AbstractSDKLevellingGame>>();

private:
    QStringList _reports;
};

}  // namespace tidewheel
