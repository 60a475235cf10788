/*
 * Draws white text labels on a dark backing and feeds two of them. One counts frame events and
 * rewrites its text about once a second; the other adds a line whenever the log reports one.
 */
#include "appbase/moxcommon/application/DeveloperAids.h"

#include "core/core/Clock.h"
#include "core/core/FrameTicker.h"
#include "core/core/Text.h"

#include <QPainter>

namespace tidewheel::moxcommon {

namespace {

constexpr int CONSOLE_LINES = 15;

}  // namespace

DeveloperLabel::DeveloperLabel(const QString& name) {
    setName(name);
    setStyle(toolkit::Style::COLOR, 0xFFFFFF);
    setStyle(toolkit::Style::FONT_SIZE, 14);
}

void DeveloperLabel::draw(QPainter& painter) const {
    painter.fillRect(area(), QColor(0, 0, 0, 160));
    Label::draw(painter);
}

StatsMonitor::StatsMonitor() : DeveloperLabel("stats"), _countingSince(Clock::now()) {
    setMouseEnabled(false);
    FrameTicker::instance().addEventListener(Event::ENTER_FRAME, this, &StatsMonitor::onFrame);
}

void StatsMonitor::onFrame() {
    ++_frames;
    // The clock counts in milliseconds. 25 frames in 1040 ms make 1.04 seconds, and 25 / 1.04
    // rounds to 24 fps; dividing by the measured time keeps a late frame from inflating the rate.
    const double seconds = (Clock::now() - _countingSince) / 1000;
    if (seconds < 1)
        return;
    setText(substitute("{0} fps, {1} objects", {std::round(_frames / seconds), liveCount()}));
    _countingSince = Clock::now();
    _frames = 0;
}

DebuggerConsole::DebuggerConsole() : DeveloperLabel("debuggerConsole") {
    setMouseEnabled(false);
    Log::lines().add(this, &DebuggerConsole::onLine);
}

void DebuggerConsole::onLine(const LogLine& line) {
    _lines.append(line.category + ": " + line.message);
    // One line comes in per call, so removing one is enough to stay at 15.
    if (_lines.size() > CONSOLE_LINES)
        _lines.removeFirst();
    setText(_lines.join('\n'));
}

}  // namespace tidewheel::moxcommon
