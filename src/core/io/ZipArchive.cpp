#include "core/io/ZipArchive.h"

#include "core/core/Error.h"

#include <zip.h>

namespace tidewheel::inline runtime {

ZipArchive::ZipArchive(QByteArray bytes) : _bytes(std::move(bytes)) {
    zip_source_t* source = zip_source_buffer_create(_bytes.constData(), zip_uint64_t(_bytes.size()), 0, nullptr);
    // The library would take no bytes at all for a new archive.
    if (source && !_bytes.isEmpty())
        _archive = zip_open_from_source(source, ZIP_RDONLY, nullptr);
    if (!_archive) {
        zip_source_free(source);
        throw Error("Not a readable ZIP archive");
    }
}

ZipArchive::~ZipArchive() {
    zip_discard(_archive);
}

QStringList ZipArchive::names() const {
    QStringList result;
    for (zip_int64_t index = 0; index < zip_get_num_entries(_archive, 0); ++index)
        result.append(QString::fromUtf8(zip_get_name(_archive, zip_uint64_t(index), 0)));
    return result;
}

bool ZipArchive::has(const QString& name) const {
    return zip_name_locate(_archive, qUtf8Printable(name), 0) >= 0;
}

QByteArray ZipArchive::read(const QString& name) const {
    const auto failure = [&](const QString& reason) { return Error("Cannot read \"" + name + "\": " + reason); };
    zip_stat_t entry;
    if (zip_stat(_archive, qUtf8Printable(name), 0, &entry) != 0)
        throw failure(zip_strerror(_archive));
    if (entry.comp_method != ZIP_CM_STORE && entry.comp_method != ZIP_CM_DEFLATE)
        throw failure("unsupported compression method");
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(_archive, entry.index, 0),
                                                                  zip_fclose);
    if (!file)
        throw failure(zip_strerror(_archive));

    // In pieces, since the size that an entry claims may be false.
    QByteArray bytes;
    std::array<char, 65536> piece;
    while (const zip_int64_t length = zip_fread(file.get(), piece.data(), piece.size())) {
        if (length < 0)
            throw failure(zip_file_strerror(file.get()));
        bytes.append(piece.data(), length);
    }
    return bytes;
}

}  // namespace tidewheel::inline runtime
