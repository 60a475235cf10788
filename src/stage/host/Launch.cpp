/*
 * Declares the command-line options, turns the parsed values into `LaunchOptions` and starts the
 * application with them. The caller runs `declare`, lets the parser parse, then calls `read`,
 * which throws Error at the first value it refuses. `launch` puts the device, locale chain and
 * data folder in place before it calls `start`, and sends the invocation last.
 */
#include "stage/host/Launch.h"

#include "core/core/Error.h"
#include "core/io/Files.h"
#include "core/io/TextBundles.h"
#include "core/system/Device.h"
#include "core/system/NativeApplication.h"

#include <QCommandLineParser>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace tidewheel::inline runtime {
namespace {

// Each override replaces just its own fact: a phone with `--dpi 320` keeps the phone's screen
// size. `screenSize` and `launch` both come here, so the window and the `Device` agree.
DeviceFacts factsOf(const LaunchOptions& options) {
    DeviceFacts facts = options.isPhone ? DeviceFacts::phone() : DeviceFacts::tablet();
    facts.screenSize = options.screen.value_or(facts.screenSize);
    facts.screenDpi = options.dpi.value_or(facts.screenDpi);
    return facts;
}

QString choice(const QCommandLineParser& parser, const QString& option, const QStringList& allowed) {
    // The match is case-sensitive, so `Tablet` is refused. An option that isn't set is checked
    // too, through its declared default.
    if (!allowed.contains(parser.value(option)))
        throw Error("--" + option + " must be " + allowed.join(" or ") + ", not \"" + parser.value(option) + '"');
    return parser.value(option);
}

std::optional<QSize> screenIn(const QCommandLineParser& parser) {
    if (!parser.isSet("screen"))
        return std::nullopt;
    // Anchored, so the whole value must match. Each side is 1 to 9999 without a leading zero, so
    // `toInt` below cannot fail; `1280x0` is refused.
    static const QRegularExpression SIZE(QRegularExpression::anchoredPattern(R"(([1-9]\d{0,3})x([1-9]\d{0,3}))"));
    const auto size = SIZE.match(parser.value("screen"));
    if (!size.hasMatch())
        throw Error("--screen must be a width and a height in pixels, as in 1280x800, not \"" + parser.value("screen") +
                    '"');
    return QSize(size.captured(1).toInt(), size.captured(2).toInt());
}

std::optional<double> dpiIn(const QCommandLineParser& parser) {
    if (!parser.isSet("dpi"))
        return std::nullopt;
    bool isNumber = false;
    const double dpi = parser.value("dpi").toDouble(&isNumber);
    if (!isNumber || !(dpi > 0) || !std::isfinite(dpi))
        throw Error("--dpi must be a number of dots per inch, as in 160, not \"" + parser.value("dpi") + '"');
    return dpi;
}

}  // namespace

void LaunchOptions::declare(QCommandLineParser& parser) {
    // French of any country, such as fr_CA, becomes fr_FR and every other language en_US, so the
    // default passes the check in `read`.
    const QString systemLocale = QLocale::system().language() == QLocale::French ? "fr_FR" : "en_US";
    parser.addOptions({
        {"device", "Play as on a tablet (the default) or a phone.", "tablet|phone", "tablet"},
        {"screen", "The device's screen in pixels, in place of the tablet's or phone's.", "WxH"},
        {"dpi", "The density of the device's screen, in place of the tablet's or phone's.", "N"},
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
        .screen = screenIn(parser),
        .dpi = dpiIn(parser),
        .locale = choice(parser, "locale", {"en_US", "fr_FR"}),
        .dataFolder = parser.value("data-dir"),
        .gateway = parser.value("gateway"),
        .invocation = parser.positionalArguments().filter("://").value(0),
    };
    // A loop, since the value may end in several slashes; an empty one ends it at once.
    while (options.gateway.endsWith('/'))
        options.gateway.chop(1);
    return options;
}

QSize LaunchOptions::screenSize() const {
    return factsOf(*this).screenSize;
}

void launch(Stage& stage, const LaunchOptions& options, const ApplicationStarter& start) {
    World::set<Device>(make<Device>(factsOf(options)));
    // The chosen locale comes first, with en_US after it; choosing en_US leaves a chain of one.
    QStringList locales{options.locale, "en_US"};
    locales.removeDuplicates();
    TextBundles::setLocaleChain(locales);
    if (!options.dataFolder.isEmpty())
        Files::setStorageFolder(options.dataFolder);

    guarded([&] { start(stage, options); });
    NativeApplication::instance().invoke(options.invocation.isEmpty() ? QStringList()
                                                                      : QStringList{options.invocation});
}

}  // namespace tidewheel::inline runtime
