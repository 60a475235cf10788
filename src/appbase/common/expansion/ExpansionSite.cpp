#include "appbase/common/expansion/ExpansionSite.h"

#include <QStandardPaths>
#include <QStorageInfo>

namespace tidewheel::app::common {

QString ExpansionSite::sharedStorageFolder() const {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

qint64 ExpansionSite::freeSpace() const {
    return QStorageInfo(sharedStorageFolder()).bytesAvailable();
}

}  // namespace tidewheel::app::common
