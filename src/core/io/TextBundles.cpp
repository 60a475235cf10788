/*
 * Looks a text up by walking the locale chain in order and taking the first bundle that holds the
 * key. A bundle is parsed on first use and cached by path for the rest of the run, so a new chain
 * applies from the next lookup, while a later change to a file goes unseen.
 */
#include "core/io/TextBundles.h"

#include "core/core/Log.h"
#include "core/core/Text.h"
#include "core/io/Files.h"

#include <QHash>

namespace tidewheel::inline runtime {
namespace {

constexpr Logger logger("TextBundles");

using Bundle = QHash<QString, QString>;

QStringList& chain() {
    static Immortal<QStringList> locales(QStringList{"en_US"});
    return *locales;
}

Bundle parseBundle(const QString& content) {
    Bundle bundle;
    for (const QString& line : content.split('\n')) {
        // The first "=" divides the line: "a = b=c" gives the key "a" and the text "b=c". A
        // repeated key keeps its last text.
        const qsizetype equals = line.indexOf('=');
        if (equals > 0 && !line.trimmed().startsWith('#'))
            bundle.insert(line.first(equals).trimmed(), line.sliced(equals + 1).trimmed().replace("\\n", "\n"));
    }
    return bundle;
}

Bundle bundleOf(const QString& locale, const QString& name) {
    static Immortal<QHash<QString, Bundle>> loaded;
    const QString path = Files::applicationPath("locale/" + locale + '/' + name + ".properties");
    // A file that cannot be read is cached as an empty bundle, so the search moves on to the next
    // locale.
    if (!loaded->contains(path))
        loaded->insert(path, parseBundle(QString::fromUtf8(Files::read(path).value_or(""))));
    return loaded->value(path);
}

}  // namespace

QStringList TextBundles::localeChain() {
    return chain();
}

void TextBundles::setLocaleChain(const QStringList& locales) {
    chain() = locales;
}

QString TextBundles::locale() {
    return chain().value(0);
}

std::optional<QString> TextBundles::find(const QString& bundle, const QString& key, const QList<Value>& values) {
    for (const QString& locale : chain()) {
        // A key with an empty text still counts as found and ends the search.
        if (const Bundle texts = bundleOf(locale, bundle); texts.contains(key))
            return substitute(texts[key], values);
    }
    return std::nullopt;
}

QString TextBundles::text(const QString& bundle, const QString& key, const QList<Value>& values) {
    const auto found = find(bundle, key, values);
    if (!found)
        logger.error("{0}.properties has no text \"{1}\"", bundle, key);
    return found.value_or(key);
}

QStringList TextBundles::keys(const QString& locale, const QString& bundle) {
    return bundleOf(locale, bundle).keys();
}

}  // namespace tidewheel::inline runtime
