/*
 * Fetches a document, parses it and reports one event; turning it into a tree waits until object()
 * is called.
 */
#include "sdk/context/config/XMLDataLoader.h"

#include "core/core/Error.h"
#include "sdk/utils/XmlValue.h"

namespace tidewheel::platform::sdk {

void XMLDataLoader::load(const QString& url) {
    // Closes the request of an earlier load before its loader is replaced.
    if (_loader)
        _loader->close();
    _loader = make<UrlLoader>();
    _loader->addEventListener(Event::COMPLETE, this, &XMLDataLoader::onLoaded);
    _loader->addEventListener(ErrorEvent::IO_ERROR, this, &XMLDataLoader::onFailed);
    _loader->load(url);
}

Value XMLDataLoader::object() const {
    return childrenToValue(_xml, XmlDialect::Config);
}

void XMLDataLoader::onLoaded() {
    try {
        // A parse error becomes FAILED too, so listeners handle a missing file and a malformed one
        // alike.
        _xml = XmlElement::parse(_loader->data());
    } catch (const Error&) {
        onFailed();
        return;
    }
    dispatchEvent(XMLDataLoaderEvent(XMLDataLoaderEvent::LOADED, _xml));
}

void XMLDataLoader::onFailed() {
    dispatchEvent(XMLDataLoaderEvent(XMLDataLoaderEvent::FAILED));
}

}  // namespace tidewheel::platform::sdk
