/*
 * Gives out light handles to pugixml nodes, each sharing ownership of the whole document.
 * Navigation passes that ownership on, so an element stays usable after the root handle is gone. A
 * null node needs no checks here, as pugixml answers it with empty names, values and ranges.
 */
#include "core/io/Xml.h"

#include "core/core/Error.h"

#include <pugixml.hpp>

#include <sstream>

namespace tidewheel::inline runtime {
namespace {

// Readers of a document may recurse, so a deeper one is refused.
constexpr int DEEPEST_NESTING = 200;

// Returning false ends the walk and makes traverse() false. The root element is at depth 0, so
// depths 0 to 199 pass.
struct DepthCheck : pugi::xml_tree_walker {
    bool for_each(pugi::xml_node&) override { return depth() < DEEPEST_NESTING; }
};

}  // namespace

XmlElement XmlElement::parse(const QByteArray& xml) {
    const auto document = std::make_shared<pugi::xml_document>();
    const auto result =
        document->load_buffer(xml.constData(), std::size_t(xml.size()), pugi::parse_default | pugi::parse_trim_pcdata);
    if (!result) {
        const qsizetype line = xml.left(result.offset).count('\n') + 1;
        throw Error(QString("Ill-formed XML at line %1: %2").arg(line).arg(result.description()));
    }
    if (DepthCheck check; !document->traverse(check))
        throw Error("Ill-formed XML: nested too deeply");
    // Loading fails when there is no root element, so this node is not null.
    return {document, document->document_element().internal_object()};
}

QString XmlElement::name() const {
    return pugi::xml_node(_node).name();
}

QString XmlElement::text() const {
    QString result;
    for (const pugi::xml_node child : pugi::xml_node(_node)) {
        // Only direct children count: "<a>x<b>y</b>z</a>" gives "xz".
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            result += child.value();
    }
    return result;
}

std::optional<QString> XmlElement::optionalAttribute(const QString& name) const {
    const pugi::xml_attribute found = pugi::xml_node(_node).attribute(qUtf8Printable(name));
    // An attribute that is present but empty gives an empty string, not none.
    return found ? std::optional<QString>(found.value()) : std::nullopt;
}

QList<XmlElement::Attribute> XmlElement::attributes() const {
    QList<Attribute> result;
    for (const pugi::xml_attribute attribute : pugi::xml_node(_node).attributes())
        result.append(Attribute{attribute.name(), attribute.value()});
    return result;
}

XmlElement XmlElement::parent() const {
    const pugi::xml_node found = pugi::xml_node(_node).parent();
    // Above the root element lies the document node, which is no element, so the root's parent
    // tests false.
    return found.type() == pugi::node_element ? XmlElement(_document, found.internal_object()) : XmlElement();
}

QList<XmlElement> XmlElement::children(const QString& name) const {
    const QByteArray wanted = name.toUtf8();
    QList<XmlElement> result;
    for (const pugi::xml_node child : pugi::xml_node(_node)) {
        if (child.type() == pugi::node_element && (wanted.isEmpty() || wanted == child.name()))
            result.append({_document, child.internal_object()});
    }
    return result;
}

QList<XmlElement> XmlElement::descendants(const QString& name) const {
    QList<XmlElement> result;
    // Goes through children of every name, since a match may lie below an element that is none.
    // Adding a child before its own descendants keeps document order.
    for (const XmlElement& child : children()) {
        if (name.isEmpty() || child.name() == name)
            result.append(child);
        result.append(child.descendants(name));
    }
    return result;
}

QString XmlElement::toXml() const {
    std::ostringstream stream;
    pugi::xml_node(_node).print(stream, "", pugi::format_raw);
    return QString::fromStdString(stream.str());
}

}  // namespace tidewheel::inline runtime
