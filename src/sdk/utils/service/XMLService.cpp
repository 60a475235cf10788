/*
 * Turns the loaded XML into the value that UrlService checks and reports.
 */
#include "sdk/utils/service/XMLService.h"

#include "sdk/utils/XmlValue.h"

namespace tidewheel::platform::sdk {

Value XMLService::parse(const QByteArray& bytes) const {
    return childrenToValue(XmlElement::parse(bytes), XmlDialect::Result);
}

}  // namespace tidewheel::platform::sdk
