/*
 * Brings a folder of assets up to date from its sources. A drawing named ".png.svg" is rendered to
 * a PNG for each density it asks for, another SVG is written with its inlined content, and other
 * files are copied. assemble() keeps a JSON record from output name to a digest of the content,
 * and uses it to skip what is current and to remove what no longer has a source. A source that
 * throws is reported and the rest still go on.
 */
#include "Assembler.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <iostream>

#include "SvgInliner.h"

namespace tidewheel::pictures {

namespace {

// A file that cannot be opened reads as empty, so a first run without a record starts from an
// empty one.
QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QSaveFile puts the new content in place at commit(), so a failed write leaves the old file
// whole.
void write(const QString& path, const QByteArray& content) {
    QFileInfo(path).dir().mkpath(".");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        throw std::runtime_error((path + ": " + file.errorString()).toStdString());
    }
}

/// Pictures hold more pixels than their size on the stage, so that they stay
/// sharp on dense screens. `data-density="2 1"` asks for a plain-size copy as
/// well, for screens that show the picture no larger.
QList<int> densitiesOf(const QByteArray& drawing) {
    // "2 1" gives 2 and 1, and a value that is no number, or below 1, becomes 1. The first is the
    // density of the picture itself, the others of its copies.
    pugi::xml_document document;
    document.load_buffer(drawing.constData(), static_cast<size_t>(drawing.size()));
    const QString densities = document.document_element().attribute("data-density").as_string("1");
    QList<int> values;
    for (const QString& density : densities.split(' ', Qt::SkipEmptyParts)) {
        values.append(std::max(1, density.toInt()));
    }
    return values.isEmpty() ? QList<int>{1} : values;
}

/// "X.png", then "X@1x.png" for a copy at one pixel a unit, and so on.
QStringList pngNames(const QString& name, const QList<int>& densities) {
    // The first density does not show in the name; encode() notes it inside the PNG.
    QStringList names{name};
    for (const int density : densities.mid(1)) {
        names.append(name.chopped(4) + QString("@%1x.png").arg(density));
    }
    return names;
}

QByteArray encode(QImage image, int density) {
    // An opaque picture decodes quicker without its alpha channel, and shows the same.
    bool isOpaque = true;
    for (int y = 0; y < image.height() && isOpaque; ++y) {
        // Reading a row as QRgb needs 32-bit pixels, which both calls in renderPngs() provide.
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        isOpaque = std::all_of(row, row + image.width(), [](QRgb pixel) { return qAlpha(pixel) == 255; });
    }
    if (isOpaque) {
        image.convertTo(QImage::Format_RGB32);
    }
    image.setText("Density", QString::number(density));
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    image.save(&png, "PNG");
    return png.data();
}

/// The picture at each density, in the order of pngNames().
QList<QByteArray> renderPngs(const QByteArray& drawing, const QString& source, const QList<int>& densities) {
    QSvgRenderer renderer(drawing);
    if (!renderer.isValid() || renderer.defaultSize().isEmpty()) {
        throw std::runtime_error((source + ": not a drawing that can be rendered").toStdString());
    }
    // A drawing of 100 by 50 at density 2 is painted at 200 by 100, and its copy at density 1 is
    // scaled back to 100 by 50.
    QImage image(renderer.defaultSize() * densities.first(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, image.rect());
    painter.end();

    QList<QByteArray> files{encode(image, densities.first())};
    // A copy is scaled from the picture as the game scales it, so that it shows just what the picture would.
    const QImage shipped = QImage::fromData(files.first()).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (const int density : densities.mid(1)) {
        files.append(
            encode(shipped.scaled(renderer.defaultSize() * density, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                   density));
    }
    return files;
}

}  // namespace

bool assemble(const QString& sourceFolder, const QString& outputFolder, const QString& record) {
    const QDir sources(sourceFolder);
    const QDir output(outputFolder);
    const QJsonObject before = QJsonDocument::fromJson(read(record)).object();
    QJsonObject after;
    SvgInliner inliner;
    bool succeeded = true;

    for (QDirIterator files(sourceFolder, QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        const QString source = files.next();
        // "a/b.png.svg" loses its last four characters and becomes "a/b.png"; other names stay.
        const bool isPng = source.endsWith(".png.svg");
        const QString name = sources.relativeFilePath(source).chopped(isPng ? 4 : 0);
        try {
            const QByteArray content = source.endsWith(".svg") ? inliner.inlined(source) : read(source);
            // Taken after inlining, so a change in what was inlined counts as well. The digest
            // does not cover the rendering code: after a change there, deleting the record has
            // everything made again.
            const QString digest = QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex();
            const QList<int> densities = isPng ? densitiesOf(content) : QList<int>{};
            const QStringList names = isPng ? pngNames(name, densities) : QStringList{name};
            const auto isCurrent = [&](const QString& file) { return before[file] == digest && output.exists(file); };
            // One stale or missing copy is enough to write all densities of a picture again.
            if (!std::all_of(names.begin(), names.end(), isCurrent)) {
                const QList<QByteArray> files = isPng ? renderPngs(content, source, densities) : QList{content};
                for (qsizetype index = 0; index < names.size(); ++index) {
                    write(output.filePath(names[index]), files[index]);
                }
            }
            // Reached once the files are written, so a source that failed is not recorded.
            for (const QString& file : names) {
                after[file] = digest;
            }
        } catch (const std::runtime_error& error) {
            std::cerr << error.what() << '\n';
            succeeded = false;
        }
    }

    // Files in the output folder that the record does not name are left alone. A density taken out
    // of a drawing loses its copy here, and so does a source that failed in this run, whose output
    // the next successful run makes again.
    for (const QString& name : before.keys()) {
        if (!after.contains(name)) {
            QFile::remove(output.filePath(name));
        }
    }
    // Written last, so a run that is cut short keeps the old record and repeats its unrecorded
    // work.
    if (after != before) {
        write(record, QJsonDocument(after).toJson());
    }
    return succeeded;
}

}  // namespace tidewheel::pictures
