/*
 * Adds the shared help and version options to the caller's parser, parses, and then lets `read`
 * take the values out. Both options end the process with status 0 before `read` runs, so they are
 * answered even where `read` would reject the other arguments. An Error from the parse or from
 * `read` lands in the same handler, so the function returns only after `read` has succeeded.
 */
#include "core/system/CommandLine.h"

#include "core/core/Error.h"
#include "core/system/NativeApplication.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>

namespace tidewheel::inline runtime {

void parseOrExit(QCommandLineParser& parser, const QStringList& arguments, const std::function<void()>& read) {
    const QString program = QFileInfo(arguments.value(0)).fileName();
    parser.addOptions({{{"h", "help"}, "Shows this help."}, {{"v", "version"}, "Shows the version."}});
    try {
        if (!parser.parse(arguments))
            throw Error(parser.errorText());
        if (parser.isSet("help")) {
            // Qt's usage line names the program by the whole path it was started with.
            QString help = parser.helpText();
            // Started as "/opt/bin/tool", the text changes from "Usage: /opt/bin/tool" to "Usage:
            // tool"; help that begins otherwise stays as it is.
            const QString usage = "Usage: " + arguments.value(0);
            if (help.startsWith(usage))
                help.replace(0, usage.size(), "Usage: " + program);
            std::fputs(qUtf8Printable(help), stdout);
            std::exit(0);
        }
        if (parser.isSet("version")) {
            std::printf("%s %s\n", qUtf8Printable(program), qUtf8Printable(NativeApplication::instance().version()));
            std::exit(0);
        }
        read();
    } catch (const Error& error) {
        std::fprintf(stderr, "%s: %s\nSee %s --help.\n", qUtf8Printable(program), error.what(),
                     qUtf8Printable(program));
        std::exit(2);
    }
}

}  // namespace tidewheel::inline runtime
