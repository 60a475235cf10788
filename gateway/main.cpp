// tidewheel-gateway: a local stand-in for the platform's server. It prints one line once it listens.

#include "core/core/Error.h"
#include "core/io/Files.h"
#include "core/system/CommandLine.h"
#include "gateway/Gateway.h"
#include "gateway/HttpServer.h"

#include <QCommandLineParser>
#include <QDir>

#include <csignal>
#include <cstdlib>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tidewheel;

namespace {

int fail(int status, const QString& message) {
    std::fprintf(stderr, "tidewheel-gateway: %s\n", qUtf8Printable(message));
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // SIGTERM and SIGINT end the server, and the database is then closed as at any other end. They are blocked before
    // any thread starts, so that every thread inherits the mask and only the server takes them.
    sigset_t endingSignals;
    sigemptyset(&endingSignals);
    sigaddset(&endingSignals, SIGTERM);
    sigaddset(&endingSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &endingSignals, nullptr);

    // Every thread allocates from one heap, so that what one thread frees the next reuses; left to itself, the
    // allocator keeps what each answering thread freed in a heap of that thread's own. Blocks of 256 KiB or more, such
    // as bodies, long texts and long lists, are mapped apart and given back as soon as they are freed, and at most
    // 16 MiB of the heap is kept free rather than given back while requests come, where the holes that freed bodies of
    // 1 MiB left in the heap had taken the process 100 MiB past what its blocks held. What the heap keeps free even so
    // the budget counts, as the reception measures it, and the server gives it back once a burst is over.
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, 256 << 10);
    mallopt(M_TRIM_THRESHOLD, 16 << 20);

    const QCoreApplication application(argc, argv);
    QCommandLineParser options;
    options.setApplicationDescription(
        "A local stand-in for the learning platform's server. It listens on loopback only.");
    options.addOptions(
        {{"port", "The port to listen on; by default 8642.", "N", "8642"},
         {"data-dir", "Where the data is kept; by default " + Files::standardStorageFolder() + "/gateway.", "DIR"},
         {"memory-limit", "How many MiB the requests and answers may hold together; by default 256.", "MIB",
          QString::number(gateway::DEFAULT_MEMORY_LIMIT >> 20)}});
    quint16 port = 0;
    std::size_t memoryLimit = 0;
    parseOrExit(options, QCoreApplication::arguments(), [&] {
        bool isNumber = false;
        port = options.value("port").toUShort(&isNumber);
        if (!isNumber || port == 0)
            throw Error("--port must be a number from 1 to 65535, not \"" + options.value("port") + '"');
        const uint megabytes = options.value("memory-limit").toUInt(&isNumber);
        if (!isNumber || megabytes == 0 || megabytes > 1U << 20)
            throw Error("--memory-limit must be a number of MiB from 1 to 1048576, not \"" +
                        options.value("memory-limit") + '"');
        memoryLimit = std::size_t(megabytes) << 20;
        if (!options.positionalArguments().isEmpty())
            throw Error("unexpected argument \"" + options.positionalArguments().first() + '"');
    });

    umask(S_IRWXG | S_IRWXO);
    const QDir folder(options.isSet("data-dir") ? options.value("data-dir") : Files::storageFolder() + "/gateway");
    QDir().mkpath(folder.path());
    try {
        gateway::Gateway gateway(folder.filePath("gateway.sqlite"));
        gateway::serve(gateway, port, endingSignals, memoryLimit);
    } catch (const Error& error) {
        return fail(1, error.message());
    }
}
