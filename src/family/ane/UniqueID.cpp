#include "family/ane/UniqueID.h"

#include "core/core/Log.h"
#include "core/io/Files.h"
#include "core/system/NativeExtensions.h"

#include <QUuid>

namespace tidewheel::ane {

namespace {

constexpr Logger logger("UniqueID");

QString keptRandomId() {
    const QString path = Files::storageFolder() + "/device-id";
    QByteArray id = Files::read(path).value_or(QByteArray()).trimmed();
    if (id.isEmpty()) {
        id = QUuid::createUuid().toByteArray(QUuid::Id128);
        if (!Files::write(path, id))
            logger.warn("The device identifier could not be kept, and will serve for this run only");
    }
    return QString::fromUtf8(id);
}

class Source : public EventDispatcher {
public:
    void retrieve() {
        if (_id.isEmpty() && connect()) {
            _extension->call("uniqueid_retrieve");
            return;
        }
        if (_id.isEmpty())
            _id = keptRandomId();
        announce();
    }

    void disconnect() {
        if (const auto extension = std::exchange(_extension, nullptr)) {
            extension->removeEventListeners(this);
            extension->dispose();
        }
    }

private:
    bool connect() {
        if (!_extension)
            _extension = World::get<NativeExtensions>().createContext(UniqueID::EXTENSION_ID);
        if (_extension)
            _extension->addEventListener(StatusEvent::STATUS, this, &Source::onStatus);
        return _extension;
    }

    void onStatus(const StatusEvent& status) {
        if (status.code() == "success")
            guarded([this] { _id = _extension->call("uniqueid_getUniqueID").textOr(); });
        announce();
    }

    void announce() { dispatchEvent(UniqueIDEvent(UniqueIDEvent::UNIQUE_ID_RECEIVED, _id)); }

    Ref<ExtensionContext> _extension;
    QString _id;
};

Source* source() {
    static Immortal<Ref<Source>> source(make<Source>());
    return *source;
}

}  // namespace

EventDispatcher* UniqueID::dispatcher() {
    return source();
}

void UniqueID::retrieve() {
    source()->retrieve();
}

void UniqueID::dispose() {
    source()->disconnect();
}

}  // namespace tidewheel::ane
