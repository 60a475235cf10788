#pragma once

// The way every program of the project reads its command line.

#include <QStringList>

#include <functional>

class QCommandLineParser;

namespace tidewheel::inline runtime {

// Parses a program's arguments. Answers --help and --version, and ends the process with status 2 for a bad option;
// `read` may throw Error for one too.
void parseOrExit(QCommandLineParser& parser, const QStringList& arguments, const std::function<void()>& read);

}  // namespace tidewheel::inline runtime
