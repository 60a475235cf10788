#include "core/system/UrlOpener.h"

#include "core/core/Log.h"
#include "core/io/Files.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace tidewheel::inline runtime {
namespace {

constexpr Logger logger("UrlOpener");

QString schemeOf(const QString& address) {
    return QRegularExpression("^[A-Za-z][A-Za-z0-9+.-]*(?=:|$)").match(address).captured().toLower();
}

class DesktopUrlOpener : public UrlOpener {
public:
    // Without a scheme the text would be taken for an option or a file. Only the scheme is logged: the rest may
    // hold the application key.
    void open(const QString& address) override {
        const QString scheme = schemeOf(address);
        if (scheme.isEmpty() || !address.contains(':') || !QProcess::startDetached("xdg-open", {address}))
            logger.warn("Cannot open an address of the scheme \"{0}\"", scheme);
    }

    bool canOpen(const QString& address) const override {
        const QByteArray entry = "\nx-scheme-handler/" + schemeOf(address).toUtf8() + '=';
        const QStringList lists = QStandardPaths::locateAll(QStandardPaths::ApplicationsLocation, "mimeinfo.cache") +
                                  QStandardPaths::locateAll(QStandardPaths::GenericConfigLocation, "mimeapps.list");
        return std::any_of(lists.begin(), lists.end(),
                           [&](const QString& list) { return Files::read(list).value_or("").contains(entry); });
    }
};

}  // namespace

Ref<UrlOpener> UrlOpener::makeDefault() {
    return make<DesktopUrlOpener>();
}

}  // namespace tidewheel::inline runtime
