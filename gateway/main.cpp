// tidewheel-gateway: a local stand-in for the platform's server. It prints one line once it listens.

#include "core/io/Files.h"
#include "gateway/Gateway.h"

#include <QCommandLineParser>
#include <QDir>

#include <httplib.h>

#include <mutex>
#include <sys/stat.h>

using namespace tidewheel;

namespace {

constexpr auto HOST = "127.0.0.1";
constexpr std::size_t LARGEST_REQUEST = 16 << 20;
// An idle connection keeps its thread, and each client opens up to six.
constexpr std::size_t THREADS = 32;

void serve(gateway::Gateway& gateway, int port) {
    std::mutex oneAtATime;
    const auto answerWith = [&](auto respond) {
        return [&, respond](const httplib::Request& request, httplib::Response& response) {
            const std::scoped_lock lock(oneAtATime);
            const gateway::Response answer = respond(QString::fromStdString(request.path), request);
            response.status = answer.status;
            response.set_content(answer.body.toStdString(), answer.contentType.constData());
        };
    };

    httplib::Server server;
    server.Get("/.*", answerWith([&](const QString& path, const httplib::Request& request) {
                   return gateway.get(path, QString::fromStdString(request.get_param_value("lang")));
               }));
    server.Post("/.*", answerWith([&](const QString& path, const httplib::Request& request) {
                    return gateway.post(path, QByteArray::fromStdString(request.body));
                }));
    // The library limits only a body whose length is announced.
    server.set_payload_max_length(LARGEST_REQUEST);
    server.set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
        const bool announced = request.has_header("Content-Length") && !request.has_header("Transfer-Encoding") &&
                               !request.has_header("Content-Encoding");
        if (request.method == "GET" || request.method == "HEAD" || announced)
            return httplib::Server::HandlerResponse::Unhandled;
        response.status = 411;
        return httplib::Server::HandlerResponse::Handled;
    });
    server.set_tcp_nodelay(true);
    server.set_keep_alive_max_count(1000);
    server.new_task_queue = [] { return new httplib::ThreadPool(THREADS); };
    // The library's default would let a second gateway share the port.
    server.set_socket_options([](int socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });

    if (!server.bind_to_port(HOST, port))
        throw Error(QString("Cannot listen on port %1; is another gateway running?").arg(port));
    std::printf("Listening on http://%s:%d\n", HOST, port);
    std::fflush(stdout);
    server.listen_after_bind();
}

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
        serve(gateway, port);
    } catch (const Error& error) {
        return fail(1, error.message());
    }
}
