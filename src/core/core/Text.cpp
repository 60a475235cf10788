#include "core/core/Text.h"

#include <QStringDecoder>

namespace tidewheel::inline runtime {

QString substitute(QString text, const QList<Value>& values) {
    for (qsizetype index = 0; index < values.size(); ++index)
        text.replace('{' + QString::number(index) + '}', values[index].toText());
    return text;
}

// The decoder that keeps the mark takes twice as long as QString::fromUtf8, so only the texts that begin with it go
// through it.
QString fromUtf8Whole(QByteArrayView utf8) {
    if (!utf8.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(utf8);
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(utf8);
}

}  // namespace tidewheel::inline runtime
