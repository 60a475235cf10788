#pragma once

#include "stage/clip/Statement.h"
#include "stage/clip/Symbol.h"

namespace tidewheel::inline runtime {

// Reads all that concerns one symbol's frames: labels, actions, tracks and the frames on which children exist. These
// may name labels further down, so they are settled only by `finish`.
class TimelineParser {
public:
    explicit TimelineParser(Symbol& symbol) : _symbol(symbol) {}

    static bool isProperty(const QString& word);

    void readLength(Statement& statement);
    void readFrame(Statement& statement);
    // Adds a still frame with this label, and answers its number.
    int addState(const Statement& statement, const QString& label);
    void readSpans(Statement& statement, size_t part);
    void readTrack(Statement& statement, size_t part, const QString& path);
    // A frame of some other symbol.
    static Frame foreignFrame(Statement& statement);

    void finish();

private:
    struct WrittenKey {
        QString frame;
        QStringList values;
        std::optional<Track::Ease> ease;
    };
    struct WrittenTrack {
        Statement statement;
        size_t part;
        QString path;
        QString property;
        std::vector<WrittenKey> keys = {};
        Track::Ease ease = Track::Ease::Sine;
        // Empty for the symbol's end.
        std::optional<QString> repeatUntil = {};
    };

    int frameNumber(const Statement& statement, const QString& text);
    void addLabel(const Statement& statement, const QString& label, int frame);
    void readAction(Statement& statement, int frame);
    SymbolPart::Span span(const Statement& statement, const QString& text);
    std::vector<Track::Key> keys(const WrittenTrack& written, size_t column);
    void addTrack(const WrittenTrack& written);
    void checkChild(const Statement& statement, const QString& path) const;

    Symbol& _symbol;
    bool _hasFixedLength = false;
    // Run twice: first to learn the symbol's length, which spans and repeats depend on, and then for good.
    std::vector<std::function<void()>> _pending;
};

}  // namespace tidewheel::inline runtime
