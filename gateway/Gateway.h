#pragma once

// The platform's server, apart from its socket: turns HTTP requests into answers. It serves one request at a time.

#include "gateway/Operation.h"

namespace tidewheel::gateway {

struct Response {
    int status;
    QByteArray contentType;
    QByteArray body;
};

class Gateway {
public:
    // Throws Error when the database or the catalogue cannot be opened.
    explicit Gateway(const QString& databasePath);

    // A page, or one of the catalogue's pictures.
    Response get(const QString& path, const QString& language) const;
    // A remoting packet at "/amf/", or one call in JSON at "/family/method".
    Response post(const QString& path, const QByteArray& body);

private:
    Response answerRemoting(const QByteArray& body);
    Response answerJson(const QString& operation, const QByteArray& body);
    // The platform's envelope around the operation's data or error.
    Value perform(const QString& operation, const Value& parameters, const Value& deviceKey);

    Database _database;
    Catalogue _catalogue;
    Operations _operations;
};

}  // namespace tidewheel::gateway
