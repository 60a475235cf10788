#include "core/system/UrlOpener.h"

#include "core/core/Log.h"
#include "core/io/Files.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSet>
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

    // Some desktop entry must be named for the scheme by the lists of the user or the system, or by the cache of what
    // the installed entries declare, and not be among the associations that the user removed.
    bool canOpen(const QString& address) const override {
        const QString type = "x-scheme-handler/" + schemeOf(address);
        const QStringList lists = QStandardPaths::locateAll(QStandardPaths::ApplicationsLocation, "mimeinfo.cache") +
                                  QStandardPaths::locateAll(QStandardPaths::GenericConfigLocation, "mimeapps.list");
        QSet<QString> named;
        QSet<QString> removed;
        for (const QString& list : lists)
            readEntries(list, type, named, removed);
        return !(named - removed).isEmpty();
    }

private:
    static void readEntries(const QString& list, const QString& type, QSet<QString>& named, QSet<QString>& removed) {
        static const QStringList NAMING{"[Default Applications]", "[Added Associations]", "[MIME Cache]"};
        QString section;
        for (const QString& line : QString::fromUtf8(Files::read(list).value_or("")).split('\n')) {
            const QString text = line.trimmed();
            if (text.startsWith('[')) {
                section = text;
                continue;
            }
            if (text.section('=', 0, 0).trimmed() != type)
                continue;
            QSet<QString> entries;
            for (const QString& entry : text.section('=', 1).split(';', Qt::SkipEmptyParts))
                entries.insert(entry.trimmed());
            if (section == "[Removed Associations]")
                removed += entries;
            else if (NAMING.contains(section))
                named += entries;
        }
    }
};

}  // namespace

Ref<UrlOpener> UrlOpener::makeDefault() {
    return make<DesktopUrlOpener>();
}

}  // namespace tidewheel::inline runtime
