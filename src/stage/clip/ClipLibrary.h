#pragma once

#include <QByteArray>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "core/core/Object.h"
#include "stage/clip/Statement.h"

namespace tidewheel::inline runtime {

class Clip;
struct Symbol;

// The symbols of one clip file (docs/clips.md). Everything here throws a `ClipError` for a faulty file.
class ClipLibrary {
public:
    // Gives the files that a clip refers to, for clips that do not lie in a folder.
    using FileReader = std::function<std::optional<QByteArray>(const QString& file)>;

    // `file` is a real path, such as `Files::localPath` gives.
    static ClipLibrary load(const QString& file);
    // Reads `text` as if it were the content of `file`.
    static ClipLibrary parse(const QByteArray& text, const QString& file, const FileReader& reader = {});

    // The file's own symbols, in order.
    const QStringList& symbolNames() const { return _ownNames; }
    // Imported symbols count too.
    bool has(const QString& name) const { return _symbols.contains(name); }
    Ref<Clip> create(const QString& name) const;
    // What the file shows when loaded as a whole: its last symbol, or an empty clip.
    Ref<Clip> createContent() const;

    // Reads every picture now rather than when it is first shown, so that a faulty one is found.
    void checkPictures() const;
    // Parses the vector art that the symbol and the symbols in it show, so that its first instance need not. The art
    // is kept as the first instance would keep it.
    void readArt(const QString& name) const;

private:
    friend class ClipParser;

    std::map<QString, std::shared_ptr<const Symbol>> _symbols;
    QStringList _ownNames;
};

}  // namespace tidewheel::inline runtime
