#include "stage/host/Launch.h"

#include "core/core/Error.h"
#include "core/io/Files.h"
#include "core/io/TextBundles.h"
#include "core/system/Device.h"
#include "core/system/NativeApplication.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QLocale>

namespace tidewheel::inline runtime {
namespace {

DeviceFacts factsOf(const LaunchOptions& options) {
    return options.isPhone ? DeviceFacts::phone() : DeviceFacts::tablet();
}

QString choice(const QCommandLineParser& parser, const QString& option, const QStringList& allowed) {
    if (!allowed.contains(parser.value(option)))
        throw Error("--" + option + " must be " + allowed.join(" or ") + ", not \"" + parser.value(option) + '"');
    return parser.value(option);
}

}  // namespace

void LaunchOptions::declare(QCommandLineParser& parser) {
    const QString systemLocale = QLocale::system().language() == QLocale::French ? "fr_FR" : "en_US";
    parser.addOptions({
        {"device", "Play as on a tablet (the default) or a phone.", "tablet|phone", "tablet"},
        {"locale", "The language of the texts; by default the system's.", "en_US|fr_FR", systemLocale},
        {"data-dir", "Where progress and settings are kept.", "DIR"},
        {"gateway", "The platform gateway, in place of the configured one.", "URL"},
    });
}

LaunchOptions LaunchOptions::read(const QCommandLineParser& parser) {
    if (parser.isSet("gateway") && !Files::isRemote(parser.value("gateway")))
        throw Error("--gateway must be an http or https address");
    LaunchOptions options{
        .isPhone = choice(parser, "device", {"tablet", "phone"}) == "phone",
        .locale = choice(parser, "locale", {"en_US", "fr_FR"}),
        .dataFolder = parser.value("data-dir"),
        .gateway = parser.value("gateway"),
        .invocation = parser.positionalArguments().filter("://").value(0),
    };
    while (options.gateway.endsWith('/'))
        options.gateway.chop(1);
    return options;
}

QSize LaunchOptions::screenSize() const {
    return factsOf(*this).screenSize;
}

void launch(Stage& stage, const LaunchOptions& options, const ApplicationStarter& start) {
    World::set<Device>(make<Device>(factsOf(options)));
    QStringList locales{options.locale, "en_US"};
    locales.removeDuplicates();
    TextBundles::setLocaleChain(locales);
    if (!options.dataFolder.isEmpty())
        Files::setStorageFolder(options.dataFolder);

    guarded([&] { start(stage, options); });
    NativeApplication::instance().invoke(options.invocation.isEmpty() ? QStringList()
                                                                      : QStringList{options.invocation});
}

void parseOrExit(QCommandLineParser& parser, const QStringList& arguments, const std::function<void()>& read) {
    const QByteArray program = QFileInfo(arguments.value(0)).fileName().toUtf8();
    parser.addOptions({{{"h", "help"}, "Shows this help."}, {{"v", "version"}, "Shows the version."}});
    try {
        if (!parser.parse(arguments))
            throw Error(parser.errorText());
        if (parser.isSet("help"))
            parser.showHelp();
        if (parser.isSet("version")) {
            std::printf("%s %s\n", program.data(), qUtf8Printable(NativeApplication::instance().version()));
            std::exit(0);
        }
        read();
    } catch (const Error& error) {
        std::fprintf(stderr, "%s: %s\nSee %s --help.\n", program.data(), error.what(), program.data());
        std::exit(2);
    }
}

}  // namespace tidewheel::inline runtime
