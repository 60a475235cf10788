#pragma once

// What a build that is no release shows over the application.

#include "core/core/Log.h"
#include "toolkit/controls/Label.h"

namespace tidewheel::moxcommon {

// White on translucent black, so that it reads over any screen.
class DeveloperLabel : public toolkit::Label {
public:
    explicit DeveloperLabel(const QString& name);

protected:
    void draw(QPainter& painter) const override;
};

// The frame rate achieved and the number of live objects, once a second.
class StatsMonitor : public DeveloperLabel {
public:
    StatsMonitor();

private:
    void onFrame();

    double _countingSince;
    int _frames = 0;
};

// The last lines of the log.
class DebuggerConsole : public DeveloperLabel {
public:
    DebuggerConsole();

private:
    void onLine(const LogLine& line);

    QStringList _lines;
};

}  // namespace tidewheel::moxcommon
