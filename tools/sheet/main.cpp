// tidewheel-sheet: lays pictures, and the labelled frames of clips, side by side in one picture to look at.

#include "core/io/Files.h"
#include "core/system/CommandLine.h"
#include "stage/clip/Clip.h"
#include "stage/clip/ClipLibrary.h"
#include "stage/display/Bitmap.h"
#include "stage/display/VectorShape.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>

using namespace tidewheel;

namespace {

// Added to the width of each cell only; the caption strip separates the rows.
constexpr int MARGIN = 8;
constexpr int CAPTION_HEIGHT = 20;

// What the SVG renderer could not draw. It only warns, and would leave a blank cell.
QStringList& undrawn() {
    static QStringList messages;
    return messages;
}

// Collects warnings of the SVG renderer for `Sheet::addFile`, which turns them into an error, and
// prints other messages as usual.
void noteUndrawnArt(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (context.category && QByteArrayView(context.category) == "qt.svg")
        undrawn().append(message);
    else
        std::fprintf(stderr, "%s\n", qUtf8Printable(qFormatLogMessage(type, context, message)));
}

// The art of a source file may lie in other folders, which the build puts together in the application folder.
void refuseSourceFile(const QString& file) {
    // Canonical paths resolve links and `..`, so a source is recognised however it was named. A
    // file that does not exist yields an empty path, passes here and is left to the loading code.
    const QString path = QFileInfo(file).canonicalFilePath();
    // The closing slash keeps a sibling folder whose name merely begins the same from matching.
    const QString sources = QDir(SOURCE_APPLICATION_FOLDER).canonicalPath() + '/';
    if (!path.startsWith(sources))
        return;
    const QString built = QDir::cleanPath(Files::applicationFolder() + '/' + path.mid(sources.size()));
    // The relative form is offered only when the built copy lies below the current folder;
    // otherwise the message gives the full path.
    const QString shorter = QDir::current().relativeFilePath(built);
    throw Error(file + " is a source, whose art the build puts together: give its built copy, " +
                (shorter.startsWith("..") ? built : shorter));
}

// Renders each picture into a finished cell as soon as it is added; `picture` then only arranges
// the cells, in the order of adding.
class Sheet {
public:
    explicit Sheet(int cellSize) : _cellSize(cellSize) {}

    void addFile(const QString& file, const QStringList& symbols, const QStringList& frames) {
        refuseSourceFile(file);
        if (file.endsWith(".clip")) {
            const ClipLibrary library = ClipLibrary::load(file);
            // Without chosen symbols, every symbol of the library is shown. Symbols and frames
            // have no effect on other kinds of file.
            for (const QString& name : symbols.isEmpty() ? library.symbolNames() : symbols)
                addClip(*library.create(name), frames);
        } else if (const auto art = file.endsWith(".svg") ? VectorArt::load(file) : nullptr) {
            add(*make<VectorShape>(art), QFileInfo(file).fileName());
        } else if (const auto pixels = BitmapData::decode(Files::read(file).value_or(""))) {
            add(*make<Bitmap>(pixels), QFileInfo(file).fileName());
        } else {
            throw Error("cannot read " + file);
        }
        // Looked at after the file has been loaded and drawn, since either step may produce the
        // warnings. The list is never emptied, but the first entry already ends in this error, so
        // it belongs to the current file.
        if (!undrawn().isEmpty())
            throw Error(QString("%1 names art that cannot be drawn: %2").arg(file, undrawn().first()));
    }

    QImage picture() const {
        const int count = int(_cells.size());
        // The grid is kept nearly square: five cells give ceil(2.24) = 3 columns and (5 + 2) / 3 =
        // 2 rows. The lower bound of one avoids a division by zero when there are no cells.
        const int columns = std::max(1, int(std::ceil(std::sqrt(count))));
        const QSize pitch(_cellSize + MARGIN, _cellSize + CAPTION_HEIGHT);
        QImage sheet(columns * pitch.width(), (count + columns - 1) / columns * pitch.height(), QImage::Format_RGB32);
        sheet.fill(0xD8E2EA);
        QPainter painter(&sheet);
        for (int index = 0; index < count; ++index) {
            const QPoint corner(index % columns * pitch.width(), index / columns * pitch.height());
            painter.drawImage(corner, _cells[index].second);
            // The text is aligned to the bottom of the whole pitch, which puts it in the strip
            // that the image above leaves free.
            painter.drawText(QRect(corner, pitch), Qt::AlignHCenter | Qt::AlignBottom, _cells[index].first);
        }
        return sheet;
    }

private:
    void addClip(Clip& clip, QStringList frames) {
        if (frames.isEmpty()) {
            for (const FrameLabel& label : clip.currentLabels())
                frames.append(label.name);
        }
        // A clip without labels is shown once, at frame 1.
        for (const QString& frame : frames.isEmpty() ? QStringList{"1"} : frames) {
            // Text that reads as a positive number is a frame number, and the rest is a label:
            // `12` goes to frame 12, `walk` to the label of that name.
            clip.gotoAndStop(frame.toInt() > 0 ? Frame(frame.toInt()) : Frame(frame));
            add(clip, clip.symbolName() + ' ' + frame);
        }
    }

    void add(const DisplayObject& object, const QString& caption) {
        const QRectF area = object.getBounds();
        // The longer side fills the cell: at a cell size of 256, art of 512x128 is scaled by 0.5
        // to 256x64. The floor of 1.0 prevents a division by zero for empty bounds.
        const double scale = _cellSize / std::max({area.width(), area.height(), 1.0});
        const auto cell = make<BitmapData>(_cellSize, _cellSize);
        // Qt applies the step added last first: the centre of the art moves to the origin, is
        // scaled there and then lands in the middle of the cell. In another order the offset would
        // be scaled wrongly.
        cell->draw(object, QTransform::fromTranslate(_cellSize / 2.0, _cellSize / 2.0)
                               .scale(scale, scale)
                               .translate(-area.center().x(), -area.center().y()));
        _cells.emplaceBack(caption, cell->image());
    }

    int _cellSize;
    QList<std::pair<QString, QImage>> _cells;
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    QCommandLineParser parser;
    // Has to be in place before the first file is loaded, or undrawable art would go unnoticed.
    qInstallMessageHandler(noteUndrawnArt);
    parser.setApplicationDescription("Makes a contact sheet of files in the built application folder.");
    parser.addPositionalArgument("FILE", "A .clip, .svg or .png file.", "FILE...");
    parser.addOptions({
        {"o", "The picture to write; sheet.png when not given.", "FILE.png", "sheet.png"},
        {"symbol", "Only this symbol; may be repeated.", "NAME"},
        {"frame", "This frame or label in place of all labels; may be repeated.", "FRAME"},
        {"cell", "The size of a cell, in pixels.", "N", "256"},
    });
    parseOrExit(parser, QCoreApplication::arguments(), [&] {
        // Text that is not a number converts to 0 and so gives the smallest cell, 16 pixels.
        Sheet sheet(std::max(parser.value("cell").toInt(), 16));
        for (const QString& file : parser.positionalArguments())
            sheet.addFile(file, parser.values("symbol"), parser.values("frame"));
        if (!sheet.picture().save(parser.value("o")))
            throw Error("nothing was written to " + parser.value("o"));
    });
}
