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

QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& content) {
    QFileInfo(path).dir().mkpath(".");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        throw std::runtime_error((path + ": " + file.errorString()).toStdString());
    }
}

/// Pictures hold more pixels than their size on the stage, so that they stay
/// sharp on dense screens.
int densityOf(const QByteArray& drawing) {
    pugi::xml_document document;
    document.load_buffer(drawing.constData(), static_cast<size_t>(drawing.size()));
    return document.document_element().attribute("data-density").as_int(1);
}

QByteArray renderPng(const QByteArray& drawing, const QString& source) {
    QSvgRenderer renderer(drawing);
    if (!renderer.isValid() || renderer.defaultSize().isEmpty()) {
        throw std::runtime_error((source + ": not a drawing that can be rendered").toStdString());
    }
    const int density = densityOf(drawing);
    QImage image(renderer.defaultSize() * density, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, image.rect());
    painter.end();
    image.setText("Density", QString::number(density));

    QBuffer png;
    png.open(QIODevice::WriteOnly);
    image.save(&png, "PNG");
    return png.data();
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
        const bool isPng = source.endsWith(".png.svg");
        const QString name = sources.relativeFilePath(source).chopped(isPng ? 4 : 0);
        try {
            const QByteArray content = source.endsWith(".svg") ? inliner.inlined(source) : read(source);
            const QString digest = QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex();
            if (before[name] != digest || !output.exists(name)) {
                write(output.filePath(name), isPng ? renderPng(content, source) : content);
            }
            after[name] = digest;
        } catch (const std::runtime_error& error) {
            std::cerr << error.what() << '\n';
            succeeded = false;
        }
    }

    for (const QString& name : before.keys()) {
        if (!after.contains(name)) {
            QFile::remove(output.filePath(name));
        }
    }
    if (after != before) {
        write(record, QJsonDocument(after).toJson());
    }
    return succeeded;
}

}  // namespace tidewheel::pictures
