/*
 * Copies a drawing node by node into a new document and resolves what it borrows on the way.
 * `copy` recurses through `copyChildren`, and `expandUse` sends it on into the referenced element,
 * perhaps in another file. A Scope is copied on the way down, so variables, current file and depth
 * hold for one subtree, while a single Output per call gathers the gradients that are put in front
 * at the end. Parsed files stay cached across calls.
 */
#include "SvgInliner.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <sstream>
#include <stdexcept>

namespace tidewheel::pictures {

namespace {

// Limit on nested `use` elements: a reference that leads back to itself ends in an error at level
// 33 instead of endless recursion.
constexpr int MAX_DEPTH = 32;

[[noreturn]] void fail(const QString& file, const QString& problem) {
    throw std::runtime_error((file + ": " + problem).toStdString());
}

bool isOneOf(const char* name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

void setAttribute(pugi::xml_node node, const char* name, const QString& value) {
    node.remove_attribute(name);
    node.append_attribute(name) = value.toUtf8().constData();
}

QString substitute(QString text, const std::map<QString, QString>& variables, const QString& file) {
    // The fallback may hold no parentheses, so the innermost `var` is replaced first: with neither
    // variable set, `var(--a, var(--b, red))` becomes `var(--a, red)` and then `red`.
    static const QRegularExpression VARIABLE(R"(var\(\s*(--[\w-]+)\s*(,\s*([^()]*))?\))");
    while (text.contains("var(")) {
        const auto match = VARIABLE.match(text);
        if (!match.hasMatch()) {
            fail(file, "cannot read " + text);
        }
        const auto known = variables.find(match.captured(1));
        // The second capture includes the comma, so `var(--a,)` counts as having a fallback, an
        // empty one.
        if (known == variables.end() && match.captured(2).isEmpty()) {
            fail(file, match.captured(1) + " has no value");
        }
        text.replace(match.capturedStart(), match.capturedLength(),
                     known != variables.end() ? known->second : match.captured(3));
    }
    return text;
}

QStringList declarations(pugi::xml_node node) {
    QStringList result;
    for (const QString& declaration : QString(node.attribute("style").value()).split(';')) {
        if (declaration.contains(':')) {
            result << declaration.trimmed();
        }
    }
    return result;
}

}  // namespace

QByteArray SvgInliner::inlined(const QString& path) {
    const QString file = QFileInfo(path).absoluteFilePath();
    pugi::xml_document document;
    pugi::xml_document gradients;
    Output output{gradients.append_child("defs"), {}};
    copy(root(file), document, {file, {}, 0}, output);
    if (output.gradients.first_child()) {
        document.document_element().prepend_copy(output.gradients);
    }

    std::ostringstream text;
    document.save(text, "", pugi::format_raw | pugi::format_no_declaration);
    return QByteArray::fromStdString(text.str());
}

pugi::xml_node SvgInliner::root(const QString& file) {
    // Entries are never removed, so the nodes handed out stay valid as long as the inliner lives.
    // A file that changes after its first load is not read again.
    auto& document = _documents[file];
    if (!document) {
        auto loaded = std::make_unique<pugi::xml_document>();
        if (const auto result = loaded->load_file(file.toUtf8().constData()); !result) {
            fail(file, QString("%1 at byte %2").arg(result.description()).arg(result.offset));
        }
        document = std::move(loaded);
    }
    return document->document_element();
}

pugi::xml_node SvgInliner::find(const QString& file, const QString& id, const QString& wantedBy) {
    // Checked before loading so that the error names the file holding the reference.
    if (!QFileInfo::exists(file)) {
        fail(wantedBy, "there is no " + file);
    }
    if (id.isEmpty()) {
        return root(file);
    }
    const std::string wanted = id.toStdString();
    const auto node = root(file).find_node([&](pugi::xml_node each) { return wanted == each.attribute("id").value(); });
    if (!node) {
        fail(wantedBy, "there is no #" + id + " in " + file);
    }
    return node;
}

void SvgInliner::copy(pugi::xml_node source, pugi::xml_node parent, Scope scope, Output& output) {
    if (source.type() != pugi::node_element) {
        parent.append_copy(source);
        return;
    }
    // Variables come before attributes so that an element can use its own. Each value is resolved
    // before it is stored, so `--b: var(--a)` sees only an `--a` declared earlier in the same
    // style or further up.
    for (const QString& declaration : declarations(source)) {
        if (declaration.startsWith("--")) {
            const QString value = substitute(declaration.section(':', 1).trimmed(), scope.variables, scope.file);
            scope.variables[declaration.section(':', 0, 0).trimmed()] = value;
        }
    }

    const bool borrowedDrawing = scope.depth > 0 && isOneOf(source.name(), {"svg"});
    const bool becomesGroup = borrowedDrawing || isOneOf(source.name(), {"use", "symbol"});
    auto target = parent.append_child(becomesGroup ? "g" : source.name());
    copyAttributes(source, target, scope, output);
    if (becomesGroup) {
        // These attributes have no meaning on a group. `expandUse` still reads the reference and
        // the shift, because it takes them from the source node.
        for (const char* name :
             {"xmlns", "xmlns:xlink", "href", "xlink:href", "viewBox", "x", "y", "width", "height"}) {
            target.remove_attribute(name);
        }
    }

    if (isOneOf(source.name(), {"use"})) {
        expandUse(source, target, scope, output);
    } else {
        copyChildren(source, target, scope, output);
    }
}

void SvgInliner::copyChildren(pugi::xml_node source, pugi::xml_node parent, const Scope& scope, Output& output) {
    for (const auto child : source.children()) {
        // Definitions are copied to where they are used.
        if (!isOneOf(child.name(), {"defs", "symbol", "linearGradient", "radialGradient", "title", "desc"})) {
            copy(child, parent, scope, output);
        }
    }
}

void SvgInliner::copyAttributes(pugi::xml_node source, pugi::xml_node target, const Scope& scope, Output& output) {
    const auto set = [&](const QString& name, const QString& text) {
        QString value = substitute(text, scope.variables, scope.file);
        // `url(#sky)` loses its first five characters and the closing parenthesis, leaving `sky`,
        // and ends up as, say, `url(#paint0)`.
        if (value.startsWith("url(#")) {
            value = "url(#" + importGradient(value.mid(5).chopped(1), scope, output) + ")";
        }
        setAttribute(target, name.toUtf8().constData(), value);
    };
    for (const auto attribute : source.attributes()) {
        // An element may be borrowed several times, so borrowed copies drop their id to keep ids
        // from repeating.
        const bool borrowedId = scope.depth > 0 && isOneOf(attribute.name(), {"id"});
        if (!borrowedId && !isOneOf(attribute.name(), {"style"})) {
            set(attribute.name(), attribute.value());
        }
    }
    // Style declarations come after the plain attributes and replace those of the same name, since
    // style outranks them in CSS.
    for (const QString& declaration : declarations(source)) {
        if (!declaration.startsWith("--")) {
            set(declaration.section(':', 0, 0).trimmed(), declaration.section(':', 1).trimmed());
        }
    }
}

void SvgInliner::expandUse(pugi::xml_node use, pugi::xml_node group, Scope scope, Output& output) {
    const QString reference = use.attribute(use.attribute("href") ? "href" : "xlink:href").value();
    if (++scope.depth > MAX_DEPTH) {
        fail(scope.file, reference + " refers to itself");
    }
    if (use.attribute("x") || use.attribute("y")) {
        const QString shift =
            QString(" translate(%1 %2)").arg(use.attribute("x").as_double()).arg(use.attribute("y").as_double());
        // The shift goes behind the element's own transform and so acts inside it: `scale(2)` with
        // x=10 gives `scale(2) translate(10 0)`, a move of 20.
        setAttribute(group, "transform", (group.attribute("transform").value() + shift).trimmed());
    }

    const QString wantedBy = scope.file;
    if (const QString path = reference.section('#', 0, 0); !path.isEmpty()) {
        // References inside the target now resolve against its own file. Cleaning the path lets
        // `parts/../b.svg` and `b.svg` share one cache entry.
        scope.file = QDir::cleanPath(QFileInfo(wantedBy).dir().absoluteFilePath(path));
    }
    copy(find(scope.file, reference.section('#', 1), wantedBy), group, scope, output);
}

QString SvgInliner::importGradient(const QString& id, const Scope& scope, Output& output) {
    // One gradient yields different colours under different variables.
    QString key = scope.file + '#' + id;
    // All variables in scope enter the key, whether the gradient uses them or not, so a gradient
    // may be copied more than once but never shared wrongly between colours.
    for (const auto& [name, value] : scope.variables) {
        key += name + value;
    }
    const auto [entry, isNew] = output.gradientIds.try_emplace(key, QString("paint%1").arg(output.gradientIds.size()));
    if (isNew) {
        copy(find(scope.file, id, scope.file), output.gradients, scope, output);
        // The new id replaces the one from the source, which could clash with a gradient of
        // another file.
        setAttribute(output.gradients.last_child(), "id", entry->second);
    }
    return entry->second;
}

}  // namespace tidewheel::pictures
