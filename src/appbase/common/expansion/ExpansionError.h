#pragma once

#include <QString>

#include <array>

namespace tidewheel::app::common {

// One obstacle on the way to the archive, and the words of its pop-up, which may be missing.
struct ExpansionError {
    static constexpr auto NO_CONNECTION = "noConnection";
    static constexpr auto NO_FILE = "noFile";
    static constexpr auto NOT_ENOUGH_SPACE = "notEnoughSpace";
    static constexpr auto DOWNLOADING = "downloading";
    static constexpr auto FATAL_ERROR = "fatalError";
    static constexpr std::array SUPPORTED_ERRORS{NO_CONNECTION, NO_FILE, NOT_ENOUGH_SPACE, DOWNLOADING, FATAL_ERROR};

    static constexpr auto TEXT_RESOURCE_KEY = "text";
    static constexpr auto BUTTON_RESOURCE_KEY = "buttonText";

    static QString formatResourceKey(const QString& id, const QString& kind) {
        return "expansionError_" + id + '_' + kind;
    }

    QString id;
    QString text;
    QString buttonText;
};

}  // namespace tidewheel::app::common
