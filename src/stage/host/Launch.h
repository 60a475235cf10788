#pragma once

// What the window and the driver share: the options that stand in for what a device would tell, and the start of the
// application on a stage.

#include <QSize>
#include <QStringList>

#include <functional>
#include <optional>

class QCommandLineParser;

namespace tidewheel::inline runtime {

class Stage;

struct LaunchOptions {
    // Declares the options, and reads them once parsed; reading throws Error for a bad value.
    static void declare(QCommandLineParser& parser);
    static LaunchOptions read(const QCommandLineParser& parser);

    QSize screenSize() const;

    // The stand-in device has a tablet's or a phone's facts, unless `screen` and `dpi` give others. The application
    // tells tablets from phones by those facts alone.
    bool isPhone = false;
    std::optional<QSize> screen;
    std::optional<double> dpi;
    QString locale = "en_US";
    // Empty for the user's standard data folder.
    QString dataFolder;
    // Empty for the configured one.
    QString gateway;
    // The address that the application was opened with, if any.
    QString invocation;
};

// The game layer supplies this: it puts the application on the stage.
using ApplicationStarter = std::function<void(Stage&, const LaunchOptions&)>;

// Tells the runtime the device, locale and data folder, starts the application, and sends the launch invocation.
void launch(Stage& stage, const LaunchOptions& options, const ApplicationStarter& start);

}  // namespace tidewheel::inline runtime
