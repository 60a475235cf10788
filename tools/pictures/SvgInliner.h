#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>
#include <pugixml.hpp>

namespace tidewheel::pictures {

/// Turns a drawing that borrows from other drawings into one that Qt's renderer
/// can show.
///
/// Every `<use href="file.svg#id">` (or `file.svg` for the whole drawing, or
/// `#id`) becomes a group holding a copy of its target, gradients follow the
/// shapes that need them, and `var(--name, fallback)` takes its value from the
/// nearest `style="--name: value"` above it.
class SvgInliner {
public:
    /// Throws std::runtime_error, naming the file, when a drawing is malformed or
    /// a reference leads nowhere.
    QByteArray inlined(const QString& path);

private:
    using Variables = std::map<QString, QString>;

    struct Output {
        pugi::xml_node gradients;
        std::map<QString, QString> gradientIds;
    };

    struct Scope {
        QString file;
        Variables variables;
        int depth = 0;
    };

    pugi::xml_node root(const QString& file);
    pugi::xml_node find(const QString& file, const QString& id, const QString& wantedBy);
    void copy(pugi::xml_node source, pugi::xml_node parent, Scope scope, Output& output);
    void copyChildren(pugi::xml_node source, pugi::xml_node parent, const Scope& scope, Output& output);
    void copyAttributes(pugi::xml_node source, pugi::xml_node target, const Scope& scope, Output& output);
    void expandUse(pugi::xml_node use, pugi::xml_node group, Scope scope, Output& output);
    QString importGradient(const QString& id, const Scope& scope, Output& output);

    std::map<QString, std::unique_ptr<pugi::xml_document>> _documents;
};

}  // namespace tidewheel::pictures
