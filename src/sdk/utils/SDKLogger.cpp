#include "sdk/utils/SDKLogger.h"

#include "sdk/SDKImplementationsConfig.h"
#include "sdk/utils/Utils.h"

#include <cstdlib>
#include <cxxabi.h>

namespace tidewheel::platform::sdk {

void SDKPlatformLogger::write(LogLevel level, const QString& message, const QList<Value>& values) {
    Logger("SDK").write(level, Log::nameOf(level) + QString(": ") + StringUtils::substitute(message, values));
}

ISDKLogger& sdkLog() {
    return *SDKImplementationsConfig::logger();
}

QString classNameOf(const Object& object) {
    const char* mangled = typeid(object).name();
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr),
                                                           std::free);
    return QString(name ? name.get() : mangled).section('<', 0, 0).section("::", -1);
}

}  // namespace tidewheel::platform::sdk
