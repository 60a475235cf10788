#pragma once

// The names by which the device code knows families, operating systems and models.

#include <QString>
#include <QStringList>

namespace tidewheel::app::common {

// The family decides whether the tablet or the phone variant of a screen is used.
struct DeviceFamily {
    static constexpr auto PHONE = "phone";
    static constexpr auto TABLET = "tablet";
};

// Operating-system identifiers, and tests on the texts that the runtime gives about the system.
struct DeviceOS {
    static constexpr auto WINDOWS = "win";
    static constexpr auto MAC = "mac";
    static constexpr auto ANDROID = "and";
    static constexpr auto IOS = "iphone os";
    static constexpr auto UNKNOWN = "unkown";

    static bool matches(const QString& text, const QString& identifier) {
        return text.contains(identifier, Qt::CaseInsensitive);
    }
    static bool isWindows(const QString& os) { return matches(os, WINDOWS); }
    static bool isMac(const QString& os) { return matches(os, MAC); }
    static bool isDesktop(const QString& os) { return isWindows(os) || isMac(os); }
    static bool isIOS(const QString& os) { return matches(os, IOS); }
    static bool isAndroid(const QString& version, const QString& manufacturer) {
        return matches(version, ANDROID) && matches(manufacturer, ANDROID);
    }
};

// Model identifiers. They count hardware generations, so they differ from the names the devices are sold under.
struct DeviceModel {
    static constexpr auto IPAD = "iPad";
    static constexpr auto IPAD_1 = "iPad1";
    static constexpr auto IPAD_2 = "iPad2";
    static constexpr auto IPAD_3 = "iPad3";
    static constexpr auto IPHONE = "iPhone";
    static constexpr auto IPHONE_3G = "iPhone1,2";
    static constexpr auto IPHONE_3GS = "iPhone2,1";
    static constexpr auto IPHONE_4 = "iPhone3";
    static constexpr auto IPHONE_4S = "iPhone4";
    static constexpr auto IPHONE_5 = "iPhone5";
    static constexpr auto IPOD = "iPod";
    static constexpr auto IPOD_1 = "iPod1";
    static constexpr auto IPOD_2 = "iPod2";
    static constexpr auto IPOD_3 = "iPod3";
    static constexpr auto IPOD_4 = "iPod4";
    static constexpr auto IPOD_5 = "iPod5";
    static constexpr auto GENERIC_ANDROID = "generic_android";
    static constexpr auto GENERIC_DESKTOP = "generic_desktop";
    static constexpr auto UNKNOWN = "unknown";

    static inline const QStringList IPADS{IPAD_1, IPAD_2, IPAD_3};
    static inline const QStringList IPHONES{IPHONE_3G, IPHONE_3GS, IPHONE_4, IPHONE_4S, IPHONE_5};
    static inline const QStringList IPODS{IPOD_1, IPOD_2, IPOD_3, IPOD_4, IPOD_5};
};

}  // namespace tidewheel::app::common
