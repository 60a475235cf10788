// tidewheel-gateway: a local stand-in for the platform's server. It prints one line once it listens.

#include "core/io/Files.h"
#include "gateway/Gateway.h"
#include "gateway/HttpServer.h"

#include <QCommandLineParser>
#include <QDir>

#include <sys/stat.h>

using namespace tidewheel;

namespace {

int fail(int status, const QString& message) {
    std::fprintf(stderr, "tidewheel-gateway: %s\n", qUtf8Printable(message));
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    QCommandLineParser options;
    options.setApplicationDescription(
        "A local stand-in for the learning platform's server. It listens on loopback only.");
    const QCommandLineOption help = options.addHelpOption();
    options.addOptions(
        {{"port", "The port to listen on (8642).", "N", "8642"}, {"data-dir", "Where the data is kept.", "DIR"}});
    if (!options.parse(QCoreApplication::arguments()))
        return fail(2, options.errorText());
    if (options.isSet(help))
        options.showHelp();
    const quint16 port = options.value("port").toUShort();
    if (port == 0 || !options.positionalArguments().isEmpty())
        return fail(2, "usage: tidewheel-gateway [--port 1-65535] [--data-dir DIR]");

    umask(S_IRWXG | S_IRWXO);
    const QDir folder(options.isSet("data-dir") ? options.value("data-dir") : Files::storageFolder() + "/gateway");
    QDir().mkpath(folder.path());
    try {
        gateway::Gateway gateway(folder.filePath("gateway.sqlite"));
        gateway::serve(gateway, port);
    } catch (const Error& error) {
        return fail(1, error.message());
    }
}
