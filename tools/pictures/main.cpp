/*
 * Runs one of two commands, chosen by the first positional argument, and reports the outcome
 * through the exit code. Arguments that fit neither command lead to the help text.
 */
#include <QCommandLineParser>
#include <QGuiApplication>

#include <iostream>

#include "Assembler.h"
#include "ContactSheet.h"

using namespace tidewheel::pictures;

int main(int argc, char** argv) {
    // Qt chooses its platform while QGuiApplication is constructed, so this has to come first;
    // offscreen drawing needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription("pictures assemble SOURCES OUTPUT RECORD    builds the application "
                                     "folder\n"
                                     "pictures sheet OUTPUT.png FILE.svg[#[id]]...    puts drawings on a "
                                     "contact sheet");
    parser.addHelpOption();
    parser.addOptions({{"cell", "Size of a cell of the sheet.", "WxH", "240x240"},
                       {"columns", "Cells in a row.", "count", "6"},
                       {"background", "Colour of the sheet.", "colour", "#DDE6EE"}});
    parser.process(application);
    const QStringList arguments = parser.positionalArguments();

    try {
        if (arguments.size() == 4 && arguments[0] == "assemble") {
            return assemble(arguments[1], arguments[2], arguments[3]) ? EXIT_SUCCESS : EXIT_FAILURE;
        }
        if (arguments.size() >= 3 && arguments[0] == "sheet") {
            // Without an `x` the list has a single part, which serves as width and height alike:
            // `300` gives 300x300.
            const QStringList cell = parser.value("cell").split('x');
            const SheetLayout layout{{cell.first().toInt(), cell.last().toInt()},
                                     parser.value("columns").toInt(),
                                     QColor(parser.value("background"))};
            return contactSheet(arguments.mid(2), layout).save(arguments[1]) ? EXIT_SUCCESS : EXIT_FAILURE;
        }
    } catch (const std::runtime_error& error) {
        // SvgInliner reports malformed drawings and dead references by throwing, and for a sheet
        // they end up here.
        std::cerr << error.what() << '\n';
        return EXIT_FAILURE;
    }
    // showHelp ends the process itself, so no return is needed.
    parser.showHelp(EXIT_FAILURE);
}
