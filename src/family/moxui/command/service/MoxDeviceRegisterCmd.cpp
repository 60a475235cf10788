#include "family/moxui/command/service/MoxDeviceRegisterCmd.h"

#include "appbase/common/device/DeviceInfo.h"
#include "appbase/common/device/DeviceNames.h"
#include "core/io/Files.h"
#include "family/ane/UniqueID.h"

#include <QStandardPaths>

namespace tidewheel::moxui {

namespace {

bool isAndroid() {
    return app::common::DeviceInfo::os() == app::common::DeviceOS::ANDROID;
}

}  // namespace

QString MoxDeviceRegisterCmd::sharedIdFile() {
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) +
           "/Android/data/com.brindlefox/deviceOpenUDID.cfg";
}

void MoxDeviceRegisterCmd::internalExecute() {
    // An empty or unreadable file counts as none, or it would fail the registration at every start.
    if (isAndroid())
        _uniqueId = QString::fromUtf8(Files::read(sharedIdFile()).value_or(QByteArray()));
    if (_uniqueId.isEmpty())
        askForUniqueId();
    else
        startCall();
}

void MoxDeviceRegisterCmd::askForUniqueId() {
    listenTo(ane::UniqueID::dispatcher(), ane::UniqueIDEvent::UNIQUE_ID_RECEIVED,
             [this](const ane::UniqueIDEvent& event) { onUniqueId(event.uniqueId()); });
    try {
        ane::UniqueID::retrieve();
    } catch (const Error& error) {
        logger.warn("The device has no identifier: {0}", error.message());
        finished(Result{});
    }
}

void MoxDeviceRegisterCmd::onUniqueId(const QString& uniqueId) {
    if (!_uniqueId.isEmpty())
        return;
    if (uniqueId.isEmpty()) {
        finished(Result{});
        return;
    }
    _uniqueId = uniqueId;
    if (isAndroid() && !Files::write(sharedIdFile(), uniqueId.toUtf8()))
        logger.warn("The device identifier could not be shared with the family's other apps");
    startCall();
}

}  // namespace tidewheel::moxui
