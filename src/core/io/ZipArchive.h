#pragma once

// Reads a ZIP archive held in memory: stored and deflated entries, found by their exact names.

#include "core/core/Object.h"

#include <QByteArray>
#include <QStringList>

struct zip;

namespace tidewheel::inline runtime {

class ZipArchive : public Object {
public:
    // Throws Error when the bytes are no archive.
    explicit ZipArchive(QByteArray bytes);
    ~ZipArchive() override;

    QStringList names() const;
    bool has(const QString& name) const;
    // Throws Error when the entry is missing, encrypted, damaged or packed in another way.
    QByteArray read(const QString& name) const;

private:
    QByteArray _bytes;
    zip* _archive = nullptr;
};

}  // namespace tidewheel::inline runtime
