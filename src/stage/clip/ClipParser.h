#pragma once

#include "stage/clip/ClipLibrary.h"
#include "stage/clip/TimelineParser.h"

namespace tidewheel::inline runtime {

// Turns the text of one clip file into a library.
class ClipParser {
public:
    // The files met so far; one that is still being read has no library yet.
    using Imports = std::map<QString, std::optional<ClipLibrary>>;

    ClipParser(QString file, ClipLibrary::FileReader reader, Imports& imports);

    ClipLibrary parse(const QByteArray& text);

private:
    void readStatement(Statement& statement);
    void readSymbolStatement(Statement& statement);
    void readImport(Statement& statement);
    void beginSymbol(Statement& statement);
    void finishSymbol();

    SymbolPart& addPart(const QString& name);
    void readPart(Statement& statement, const QString& name);
    void readGroup(Statement& statement);
    void readText(Statement& statement);
    void readState(Statement& statement);
    void readTrackPath(Statement& statement);
    void readSource(Statement& statement, SymbolPart& part);
    void readOptions(Statement& statement, SymbolPart& part);
    ArtSource artSource(const Statement& statement, const QString& reference) const;
    std::shared_ptr<const Symbol> knownSymbol(const Statement& statement, const QString& name) const;
    Outline& openOutline();
    QString sibling(const QString& path) const;

    QString _file;
    ClipLibrary::FileReader _reader;
    Imports& _imports;
    ClipLibrary _library;
    QString _artFile;

    std::shared_ptr<Symbol> _symbol;
    std::optional<TimelineParser> _timeline;
    std::vector<std::pair<size_t, Statement>> _openGroups;
    // What the next track is aimed at.
    std::optional<size_t> _trackedPart;
    QString _trackedPath;
};

}  // namespace tidewheel::inline runtime
