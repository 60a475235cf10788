#include "core/io/ZipArchive.h"

#include "core/core/Error.h"

#include <dlfcn.h>
#include <zip.h>

namespace tidewheel::inline runtime {
namespace {

// The library is loaded with the first archive, since most runs open none, and it brings a cryptography library
// that takes more memory than all of it.
static_assert(LIBZIP_VERSION_MAJOR == 1, "the library of this major version is libzip.so.4");
constexpr auto LIBRARY = "libzip.so.4";

// Each is a member of Library under its own name.
// clang-format off
#define TIDEWHEEL_ZIP_FUNCTIONS(FUNCTION)                                                                 \
    FUNCTION(zip_source_buffer_create) FUNCTION(zip_source_free) FUNCTION(zip_open_from_source)         \
    FUNCTION(zip_discard) FUNCTION(zip_get_num_entries) FUNCTION(zip_get_name) FUNCTION(zip_name_locate) \
    FUNCTION(zip_stat) FUNCTION(zip_strerror) FUNCTION(zip_fopen_index) FUNCTION(zip_fread)              \
    FUNCTION(zip_fclose) FUNCTION(zip_file_strerror)
// clang-format on

struct Library {
// The name is declared, and a declarator takes no parentheses.
#define TIDEWHEEL_DECLARE(name) decltype(&::name) name;  // NOLINT(bugprone-macro-parentheses)
    TIDEWHEEL_ZIP_FUNCTIONS(TIDEWHEEL_DECLARE)
#undef TIDEWHEEL_DECLARE
};

const Library& library() {
    static const Library loaded = [] {
        void* const handle = dlopen(LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            throw Error(QString("Cannot load the ZIP library: ") + dlerror());
        const auto resolve = [handle]<class Function>(Function*& function, const char* name) {
            function = reinterpret_cast<Function*>(dlsym(handle, name));
            if (!function)
                throw Error(QString("The ZIP library has no ") + name);
        };
        Library functions{};
#define TIDEWHEEL_RESOLVE(name) resolve(functions.name, #name);
        TIDEWHEEL_ZIP_FUNCTIONS(TIDEWHEEL_RESOLVE)
#undef TIDEWHEEL_RESOLVE
        return functions;
    }();
    return loaded;
}

}  // namespace

ZipArchive::ZipArchive(QByteArray bytes) : _bytes(std::move(bytes)) {
    const Library& zip = library();
    zip_source_t* source = zip.zip_source_buffer_create(_bytes.constData(), zip_uint64_t(_bytes.size()), 0, nullptr);
    // The library would take no bytes at all for a new archive.
    if (source && !_bytes.isEmpty())
        _archive = zip.zip_open_from_source(source, ZIP_RDONLY, nullptr);
    if (!_archive) {
        zip.zip_source_free(source);
        throw Error("Not a readable ZIP archive");
    }
}

ZipArchive::~ZipArchive() {
    library().zip_discard(_archive);
}

QStringList ZipArchive::names() const {
    const Library& zip = library();
    QStringList result;
    for (zip_int64_t index = 0; index < zip.zip_get_num_entries(_archive, 0); ++index)
        result.append(QString::fromUtf8(zip.zip_get_name(_archive, zip_uint64_t(index), 0)));
    return result;
}

bool ZipArchive::has(const QString& name) const {
    return library().zip_name_locate(_archive, qUtf8Printable(name), 0) >= 0;
}

QByteArray ZipArchive::read(const QString& name) const {
    const Library& zip = library();
    const auto failure = [&](const QString& reason) { return Error("Cannot read \"" + name + "\": " + reason); };
    zip_stat_t entry;
    if (zip.zip_stat(_archive, qUtf8Printable(name), 0, &entry) != 0)
        throw failure(zip.zip_strerror(_archive));
    if (entry.comp_method != ZIP_CM_STORE && entry.comp_method != ZIP_CM_DEFLATE)
        throw failure("unsupported compression method");
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip.zip_fopen_index(_archive, entry.index, 0),
                                                                  zip.zip_fclose);
    if (!file)
        throw failure(zip.zip_strerror(_archive));

    // In pieces, since the size that an entry claims may be false.
    QByteArray bytes;
    std::array<char, 65536> piece;
    while (const zip_int64_t length = zip.zip_fread(file.get(), piece.data(), piece.size())) {
        if (length < 0)
            throw failure(zip.zip_file_strerror(file.get()));
        bytes.append(piece.data(), length);
    }
    return bytes;
}

}  // namespace tidewheel::inline runtime
