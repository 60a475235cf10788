/*
 * Turns clip text into a map of shared symbols through ClipParser, then builds a new Clip from a
 * symbol on request. Parsing leaves pictures unread, as a part holds only a function that fetches
 * its art. That function runs when a part is made, or earlier through the two reading methods
 * here.
 */
#include "stage/clip/ClipLibrary.h"

#include <QFile>

#include "stage/clip/Clip.h"
#include "stage/clip/ClipParser.h"

namespace tidewheel::inline runtime {
namespace {

// The result of vector() can be dropped because that function hands the art to VectorArt::keep().
// Bitmaps are passed over.
void readArtOf(const Symbol& symbol) {
    for (const SymbolPart& part : symbol.parts) {
        if (const auto* art = std::get_if<ArtSource>(&part.source); art && art->vector)
            art->vector();
        else if (const auto* child = std::get_if<std::shared_ptr<const Symbol>>(&part.source))
            readArtOf(**child);
    }
}

}  // namespace

ClipLibrary ClipLibrary::load(const QString& file) {
    QFile source(file);
    if (!source.open(QFile::ReadOnly)) {
        throw ClipError(file + ": " + source.errorString());
    }
    return parse(source.readAll(), file);
}

ClipLibrary ClipLibrary::parse(const QByteArray& text, const QString& file, const FileReader& reader) {
    // The file is entered as still being read, so an import that leads back to it fails instead of
    // recursing without end.
    ClipParser::Imports imports{{file, std::nullopt}};
    return ClipParser(file, reader, imports).parse(text);
}

Ref<Clip> ClipLibrary::create(const QString& name) const {
    if (!has(name)) {
        throw ClipError("There is no symbol " + name);
    }
    return make<Clip>(_symbols.at(name));
}

Ref<Clip> ClipLibrary::createContent() const {
    return _ownNames.isEmpty() ? make<Clip>() : create(_ownNames.last());
}

void ClipLibrary::checkPictures() const {
    for (const auto& [name, symbol] : _symbols) {
        for (const SymbolPart& part : symbol->parts) {
            if (const auto* art = std::get_if<ArtSource>(&part.source)) {
                art->vector ? void(art->vector()) : void(art->pixels());
            }
        }
    }
}

void ClipLibrary::readArt(const QString& name) const {
    if (const auto found = _symbols.find(name); found != _symbols.end())
        readArtOf(*found->second);
}

}  // namespace tidewheel::inline runtime
