/*
 * Reads clip text line by line, one statement to a line, and fills a ClipLibrary. A symbol
 * statement opens a symbol, the lines below add parts, groups, states and tracks to it, and the
 * next symbol or the end of the text closes it. Only then does it enter the library, so a
 * reference reaches finished symbols alone and no symbol can contain itself. Imported files get a
 * parser of their own, and the parsers share one map of imports. Art is only referred to here and
 * is read later.
 */
#include "stage/clip/ClipParser.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include "stage/display/Bitmap.h"
#include "stage/display/VectorArt.h"

namespace tidewheel::inline runtime {
namespace {

// Limits on what one symbol may unfold into, checked in readSource(); the nesting limit also
// bounds open groups.
constexpr int MAX_POPULATION = 50'000;
constexpr int MAX_NESTING = 32;

// A reader replaces the disk altogether: a file it does not have is not looked for elsewhere.
std::optional<QByteArray> readFile(const ClipLibrary::FileReader& reader, const QString& file) {
    if (reader) {
        return reader(file);
    }
    QFile source(file);
    return QFileInfo(file).isFile() && source.open(QFile::ReadOnly) ? std::optional(source.readAll()) : std::nullopt;
}

// The "NAME =" that a child may start with.
QString optionalName(Statement& statement) {
    // The second word is looked at before anything is taken, so without a "=" the first word is
    // still there to be read as the source.
    if (statement.peek(1) != "=") {
        return {};
    }
    QString name = statement.word("a name");
    statement.accept("=");
    return name;
}

// Reads one effect, or takes nothing and returns false, so that readOptions() can offer the same
// word to readOwnOption().
bool readEffect(Statement& statement, SymbolPart& part) {
    if (statement.accept("tint")) {
        const QStringList values = statement.list("a colour");
        // The tint replaces the whole colour transform, so an alpha set earlier on the line is
        // carried over. This makes "alpha" and "tint" work in either order.
        const double alpha = part.color.alphaMultiplier;
        part.color =
            ColorTransform::tint(statement.toColor(values[0]).rgb(), statement.toNumbers(values.mid(1), 1, 1)[0]);
        part.color.alphaMultiplier = alpha;
    } else if (statement.accept("glow")) {
        const QStringList values = statement.list("a colour");
        const QColor color = statement.toColor(values[0]);
        const auto numbers = statement.toNumbers(values.mid(1), 1, 2);
        part.filters.emplace_back(
            GlowFilter{color.rgb(), color.alphaF(), numbers[0], numbers[0], numbers.size() > 1 ? numbers[1] : 2});
    } else if (statement.accept("shadow")) {
        // With "shadow 4 6" the distance is 4, both blurs are 6 and the alpha falls back to 0.3; a
        // third number would replace that alpha.
        const auto numbers = statement.numbers(2, 3);
        part.filters.emplace_back(
            DropShadowFilter{numbers[0], 45, 0x000000, numbers.size() > 2 ? numbers[2] : 0.3, numbers[1], numbers[1]});
    } else if (statement.accept("blur")) {
        const double blur = statement.number();
        part.filters.emplace_back(BlurFilter{blur, blur});
    } else {
        return false;
    }
    return true;
}

bool readOwnOption(Statement& statement, ShapeSource& shape) {
    if (statement.accept("fill")) {
        shape.fill = statement.color();
    } else if (statement.accept("round")) {
        shape.radius = statement.number();
    } else {
        return false;
    }
    return true;
}

bool readOwnOption(Statement& statement, TextSource& text) {
    static const std::map<QString, Qt::Alignment> ALIGNMENTS{
        {"left", Qt::AlignLeft}, {"center", Qt::AlignHCenter}, {"right", Qt::AlignRight}};
    if (statement.accept("box")) {
        text.box = statement.rect();
    } else if (statement.accept("size")) {
        // Sizes outside 1 to 1000 are pulled to the nearer limit rather than refused.
        text.format.size = std::clamp(statement.number(), 1.0, 1000.0);
    } else if (statement.accept("color")) {
        text.format.color = statement.color().rgb();
    } else if (statement.accept("bold")) {
        text.format.bold = true;
    } else if (statement.accept("font")) {
        text.format.font = statement.word("a font's name");
    } else if (ALIGNMENTS.contains(statement.peek(1)) && statement.accept("align")) {
        // The vertical centring has to be added again here, since this assignment replaces the
        // default that readText() set.
        text.format.align = ALIGNMENTS.at(statement.word("an alignment")) | Qt::AlignVCenter;
    } else if (statement.peek().indexOf('_') == 2 && statement.peek(1).startsWith('"')) {
        // A translation has no keyword: it is known by an underscore as the third character and a
        // quoted word after it, as in de_DE "Hallo". A backslash followed by n in the words
        // becomes a line break.
        const QString locale = statement.word("a locale");
        text.translations[locale] = statement.word("the words").replace("\\n", "\n");
    } else {
        return false;
    }
    return true;
}

// Which options are allowed depends on the kind of source, so the source must have been read
// before. Only a child symbol takes "stop" or "play".
bool readOwnOption(Statement& statement, SymbolPart& part) {
    if (auto* shape = std::get_if<ShapeSource>(&part.source)) {
        return readOwnOption(statement, *shape);
    }
    if (auto* text = std::get_if<TextSource>(&part.source)) {
        return readOwnOption(statement, *text);
    }
    const auto* symbol = std::get_if<std::shared_ptr<const Symbol>>(&part.source);
    if (!symbol || (statement.peek() != "stop" && statement.peek() != "play")) {
        return false;
    }
    FrameAction& start = part.start.emplace();
    start.kind = statement.word("an action") == "stop" ? FrameAction::Kind::Stop : FrameAction::Kind::Play;
    start.frame = TimelineParser::foreignFrame(statement);
    // The child symbol is already finished, so a wrong label can be reported now, with its line,
    // and not when the clip is made. Only labels are checked here, not frame numbers.
    if (start.frame.isLabel() && !(*symbol)->frameOf(start.frame.label())) {
        statement.fail((*symbol)->name + " has no label '" + start.frame.label() + "'");
    }
    return true;
}

}  // namespace

ClipParser::ClipParser(QString file, ClipLibrary::FileReader reader, Imports& imports)
    : _file(std::move(file)), _reader(std::move(reader)), _imports(imports) {}

// Works once per parser, since the library and the open symbol are members that are not reset at
// the start.
ClipLibrary ClipParser::parse(const QByteArray& text) {
    int line = 0;
    for (const QString& lineText : QString::fromUtf8(text).split('\n')) {
        Statement statement(_file, ++line, lineText);
        if (!statement.atEnd()) {
            readStatement(statement);
            // Words that no reader took are an error. readSymbolStatement() relies on this, as it
            // has no branch for an unknown statement.
            statement.expectEnd();
        }
    }
    // No later symbol statement closes the last symbol, so it is closed here.
    finishSymbol();
    return _library;
}

void ClipParser::readStatement(Statement& statement) {
    if (statement.accept("import")) {
        readImport(statement);
    } else if (statement.accept("art")) {
        // Holds for the "#id" references that follow, until another art statement replaces it;
        // earlier references have already resolved their file.
        _artFile = statement.word("an SVG file");
    } else if (statement.accept("symbol")) {
        finishSymbol();
        beginSymbol(statement);
    } else if (_symbol) {
        readSymbolStatement(statement);
    } else {
        statement.fail("expected import, art or symbol, not '" + statement.peek() + "'");
    }
}

void ClipParser::readSymbolStatement(Statement& statement) {
    if (statement.accept("part")) {
        readPart(statement, optionalName(statement));
    } else if (statement.accept("group")) {
        readGroup(statement);
    } else if (!_openGroups.empty() && statement.accept("end")) {
        // After its end the group itself is the target again, so property lines written below it
        // animate the group and not its last child.
        _trackedPart = _openGroups.back().first;
        _trackedPath.clear();
        _openGroups.pop_back();
    } else if (statement.accept("text")) {
        readText(statement);
    } else if (statement.accept("state")) {
        readState(statement);
    } else if (statement.accept("frame")) {
        _timeline->readFrame(statement);
    } else if (statement.accept("hit")) {
        openOutline().hit = statement.rect();
    } else if (statement.accept("mask")) {
        openOutline().mask = statement.rect();
        openOutline().maskRadius = statement.accept("round") ? statement.number() : 0;
    } else if (statement.accept("with")) {
        readTrackPath(statement);
    } else if (_trackedPart && TimelineParser::isProperty(statement.peek())) {
        _timeline->readTrack(statement, *_trackedPart, _trackedPath);
    }
}

// A file is parsed once per load and its library reused for later imports. The empty entry is
// written before the nested parser starts: if a.clip imports b.clip and that imports a.clip, the
// inner import finds the empty entry and fails.
void ClipParser::readImport(Statement& statement) {
    const QString file = sibling(statement.word("a clip file"));
    if (!_imports.contains(file)) {
        const std::optional<QByteArray> text = readFile(_reader, file);
        if (!text) {
            statement.fail("cannot read " + file);
        }
        _imports[file] = std::nullopt;
        _imports[file] = ClipParser(file, _reader, _imports).parse(*text);
    }
    if (!_imports[file]) {
        statement.fail(file + " imports itself");
    }
    // insert() leaves names that are already there, so an earlier symbol wins over an imported
    // one. The imported map holds that file's own imports too, but the names do not join
    // _ownNames.
    _library._symbols.insert(_imports[file]->_symbols.begin(), _imports[file]->_symbols.end());
}

void ClipParser::beginSymbol(Statement& statement) {
    const QString name = statement.word("a name");
    // Only the file's own names are compared, so a symbol may take the name of an imported one and
    // replaces it in the map when it is finished.
    if (_library._ownNames.contains(name)) {
        statement.fail("the symbol " + name + " is defined twice");
    }
    _symbol = std::make_shared<Symbol>();
    _timeline.emplace(*_symbol);
    // The copy comes first, wherever it is written, so that the other options change it.
    for (int ahead = 0; !statement.peek(ahead).isEmpty(); ++ahead) {
        if (statement.peek(ahead) == "like") {
            *_symbol = *knownSymbol(statement, statement.peek(ahead + 1));
        }
    }
    // Must follow the copy, which brings the other symbol's name with it.
    _symbol->name = name;
    while (!statement.atEnd()) {
        if (statement.accept("frames")) {
            _timeline->readLength(statement);
        } else if (statement.accept("origin")) {
            _symbol->origin = statement.point();
        } else if (statement.accept("like")) {
            // The copy was made above; here its name is only stepped over.
            statement.word("a symbol");
        } else {
            statement.expectEnd();
        }
    }
}

// Does nothing when no symbol is open, as before the first symbol statement.
void ClipParser::finishSymbol() {
    if (!_symbol) {
        return;
    }
    if (!_openGroups.empty()) {
        // The statement kept with the group makes the error point at the line that opened it, not
        // at the line where the symbol ends.
        _openGroups.back().second.fail("this group has no end");
    }
    _timeline->finish();
    _library._ownNames << _symbol->name;
    _library._symbols[_symbol->name] = _symbol;
    _symbol.reset();
    _trackedPart.reset();
}

// Makes the new part the target of following tracks and places it in the innermost open group. The
// target is kept as an index because the vector may move its elements; for the same reason the
// returned reference holds only until the next part is added.
SymbolPart& ClipParser::addPart(const QString& name) {
    _trackedPart = _symbol->parts.size();
    _trackedPath.clear();
    ++_symbol->population;
    SymbolPart& part = _symbol->parts.emplace_back();
    part.name = name;
    if (!_openGroups.empty()) {
        part.group = _openGroups.back().first;
    }
    return part;
}

void ClipParser::readPart(Statement& statement, const QString& name) {
    SymbolPart& part = addPart(name);
    readSource(statement, part);
    readOptions(statement, part);
}

void ClipParser::readGroup(Statement& statement) {
    static const QStringList OPTIONS{"pivot",  "at",          "scale", "rot",  "alpha",  "on",
                                     "hidden", "untouchable", "tint",  "glow", "shadow", "blur"};
    // An option word counts as a name only if another option follows it: "group glow alpha 0.5" is
    // a group called glow, while "group alpha 0.5" has no name.
    const bool isNamed =
        !statement.atEnd() && (!OPTIONS.contains(statement.peek()) || OPTIONS.contains(statement.peek(1)));
    readOptions(statement, addPart(isNamed ? statement.word("a name") : QString()));
    // The group is opened only after addPart() has run, otherwise it would become its own parent.
    // Its source stays the default one, which openOutline() expects to be a GroupSource.
    _openGroups.emplace_back(*_trackedPart, statement);
    if (_openGroups.size() > MAX_NESTING) {
        statement.fail("groups are nested too deeply");
    }
}

void ClipParser::readText(Statement& statement) {
    SymbolPart& part = addPart(optionalName(statement));
    TextSource& text = part.source.emplace<TextSource>();
    text.words = statement.word("the words").replace("\\n", "\n");
    text.format.align = Qt::AlignCenter;
    readOptions(statement, part);
    if (text.box.isEmpty()) {
        statement.fail("a text needs a box");
    }
}

// Adds a labelled state and, after a "=", a part that shows in that state alone: if the state is
// at frame 3, the part gets the span 3 to 3.
void ClipParser::readState(Statement& statement) {
    const int frame = _timeline->addState(statement, statement.word("a label"));
    if (statement.accept("=")) {
        readPart(statement, {});
        _symbol->parts.back().spans.push_back({frame, frame});
    }
}

// Follows the path through named parts as far as it goes and leaves the rest to the child symbol.
// For "body.arm.hand", with a group body that holds a part arm showing a symbol, the target is arm
// and "hand" remains as the path inside it.
void ClipParser::readTrackPath(Statement& statement) {
    const QString path = statement.word("a path");
    std::optional<size_t> found;
    // Named groups may lead the way to the child symbol.
    QStringList steps = path.split('.');
    while (!steps.isEmpty()) {
        const auto& parts = _symbol->parts;
        // The search runs backwards, so the latest part of a name wins. The first step matches in
        // any group, later steps only directly inside the part found before.
        const auto part = std::find_if(parts.rbegin(), parts.rend(), [&](const SymbolPart& each) {
            return each.name == steps.first() && (!found || each.group == found);
        });
        if (part == parts.rend()) {
            break;
        }
        // Turns the reverse position into a forward index: the last of 5 parts is 5 steps from
        // rend(), which gives 4.
        found = std::distance(part, parts.rend()) - 1;
        steps.removeFirst();
    }
    if (!found) {
        statement.fail("there is no child '" + steps.first() + "' above");
    }
    _trackedPart = found;
    _trackedPath = steps.join('.');
}

// A word with a "#" or a "." is taken as a picture, so a symbol with such a name cannot be placed.
// "empty" leaves the default source.
void ClipParser::readSource(Statement& statement, SymbolPart& part) {
    const QString word = statement.word("a picture, a symbol or a shape");
    if (word == "rect" || word == "ellipse") {
        part.source = ShapeSource{statement.rect(), word == "ellipse"};
    } else if (word.contains('#') || word.contains('.')) {
        part.source = artSource(statement, word);
    } else if (word != "empty") {
        const auto symbol = knownSymbol(statement, word);
        part.source = symbol;
        // The child's whole population is added for each use: placing a symbol of population 10
        // three times adds 33, counting the three parts themselves. Without this, symbols that
        // each place the previous one twice would double in size with every step.
        _symbol->population += symbol->population;
        _symbol->depth = std::max(_symbol->depth, symbol->depth + 1);
        if (_symbol->population > MAX_POPULATION || _symbol->depth > MAX_NESTING) {
            statement.fail(_symbol->name + " holds too much");
        }
    }
}

void ClipParser::readOptions(Statement& statement, SymbolPart& part) {
    std::optional<QPointF> position;
    while (!statement.atEnd()) {
        if (statement.accept("pivot")) {
            part.pivot = statement.point();
        } else if (statement.accept("at")) {
            position = statement.point();
        } else if (statement.accept("center")) {
            part.isCentered = true;
        } else if (statement.accept("scale")) {
            const auto factors = statement.numbers(1, 2);
            part.scale = {factors.front(), factors.back()};
        } else if (statement.accept("rot")) {
            part.rotation = statement.number();
        } else if (statement.accept("alpha")) {
            part.color.alphaMultiplier = statement.number();
        } else if (statement.accept("on")) {
            _timeline->readSpans(statement, *_trackedPart);
        } else if (statement.accept("hidden")) {
            part.isHidden = true;
        } else if (statement.accept("untouchable")) {
            part.isUntouchable = true;
        } else if (!readEffect(statement, part) && !readOwnOption(statement, part)) {
            statement.fail("unknown option '" + statement.peek() + "'");
        }
    }
    // Set last because the pivot may come after other options. Without "at" the part stays where
    // it was drawn: its content is shifted back by the pivot and the part is placed at the pivot.
    part.position = position.value_or(part.pivot);
}

// Resolves a reference to a file and an id. After "art bird.svg", both "#wing" and "bird.svg#wing"
// give that file and the id wing; without a "#" the id is empty. Files on disk must exist now, but
// with a reader a missing one only shows when the art is fetched.
ArtSource ClipParser::artSource(const Statement& statement, const QString& reference) const {
    if (reference.startsWith('#') && _artFile.isEmpty()) {
        statement.fail("no art statement says where " + reference + " is");
    }
    const QString file = sibling(reference.startsWith('#') ? _artFile : reference.section('#', 0, 0));
    const QString id = reference.section('#', 1);
    if (!_reader && !QFileInfo(file).isFile()) {
        statement.fail("cannot read " + file);
    }

    ArtSource source;
    // The function outlives this parser, so it captures copies: the reader, the file, the id and
    // the statement, whose line later errors still name.
    if (file.endsWith(".svg")) {
        // The art lives while it is shown or kept, not as long as the library.
        source.vector = [=, reader = _reader, shown = std::weak_ptr<const VectorArt>()]() mutable {
            // Gives null on the first call and again once nobody holds the art, and then the file
            // is read anew.
            std::shared_ptr<const VectorArt> art = shown.lock();
            if (!art) {
                art = reader ? VectorArt::parse(reader(file).value_or(QByteArray()), id) : VectorArt::load(file, id);
                VectorArt::keep(art);
                shown = art;
            }
            if (!art) {
                statement.fail(file + " is not SVG" + (id.isEmpty() ? "" : " or has no element '" + id + "'"));
            }
            return art;
        };
    } else {
        // Unlike the vector case, this function remembers nothing between calls.
        source.pixels = [=, reader = _reader] {
            Ref<BitmapData> image =
                reader ? BitmapData::decode(reader(file).value_or(QByteArray())) : BitmapData::open(file);
            if (!image) {
                statement.fail(file + " is not a picture");
            }
            return image;
        };
    }
    return source;
}

// Finds finished symbols only; the one being read is not in the library yet.
std::shared_ptr<const Symbol> ClipParser::knownSymbol(const Statement& statement, const QString& name) const {
    if (!_library.has(name)) {
        statement.fail("there is no symbol '" + name + "' above");
    }
    return _library._symbols.at(name);
}

// Gives the outline that "hit" and "mask" write to: that of the innermost open group, or else of
// the symbol.
Outline& ClipParser::openOutline() {
    return _openGroups.empty() ? _symbol->outline
                               : std::get<GroupSource>(_symbol->parts[_openGroups.back().first].source).outline;
}

// Paths are relative to the folder of the clip file. Cleaning them gives a file one key in the
// imports: from art/a.clip, "../b.clip" becomes "b.clip".
QString ClipParser::sibling(const QString& path) const {
    return QDir::cleanPath(QFileInfo(_file).path() + '/' + path);
}

}  // namespace tidewheel::inline runtime
