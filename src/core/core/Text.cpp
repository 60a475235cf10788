#include "core/core/Text.h"

namespace tidewheel::inline runtime {

QString substitute(QString text, const QList<Value>& values) {
    for (qsizetype index = 0; index < values.size(); ++index)
        text.replace('{' + QString::number(index) + '}', values[index].toText());
    return text;
}

}  // namespace tidewheel::inline runtime
