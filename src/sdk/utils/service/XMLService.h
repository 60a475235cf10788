#pragma once

// The transports that read an answer envelope in XML form, such as the result files shipped with the application.

#include "sdk/utils/service/UrlService.h"

namespace tidewheel::platform::sdk {

class XMLService : public UrlService {
public:
    using UrlService::UrlService;

    QString type() const override { return SDKDataServiceType::XML; }

protected:
    UrlRequest createRequest() const override { return {url()}; }
    Value parse(const QByteArray& bytes) const override;
    bool isFailure(const Value& answer) const override { return envelope::hasExecutionError(answer); }
};

// Finds an operation's file from its wire name alone: "skill.get" reads skill/get/result.xml below the base path.
class XMLLocalService : public XMLService {
public:
    // The context's initializer replaces it with the configured folder.
    static inline QString DEFAULT_BASE_PATH = "./platform/service/xml";

    explicit XMLLocalService(QString basepath = {}) : XMLService(QString()), _basepath(std::move(basepath)) {}

    QString url() const override { return basepath() + '/' + folder() + '/' + filename() + ".xml"; }
    void setUrl(QString /*url*/) override { throw Error("URL can't be set in XMLLocalService"); }

    QString basepath() const { return _basepath.isEmpty() ? DEFAULT_BASE_PATH : _basepath; }
    void setBasepath(QString basepath) { _basepath = std::move(basepath); }
    QString folder() const { return _folder.isEmpty() && definition() ? definition()->path() : _folder; }
    void setFolder(QString folder) { _folder = std::move(folder); }
    QString filename() const { return _filename.isEmpty() ? "result" : _filename; }
    void setFilename(QString filename) { _filename = std::move(filename); }

private:
    QString _basepath;
    QString _folder;
    QString _filename;
};

}  // namespace tidewheel::platform::sdk
