#pragma once

// An element of a parsed XML document, which it keeps alive. Comments, processing instructions and blank texts are
// dropped, texts are trimmed, and an ampersand that begins no reference stays a plain character.
// Reading is lenient: a missing child is an element that tests false and has nothing in it.

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace pugi {
class xml_document;
struct xml_node_struct;
}  // namespace pugi

namespace tidewheel::inline runtime {

class XmlElement {
public:
    struct Attribute {
        QString name;
        QString value;
    };

    XmlElement() = default;

    // The root element. Throws Error, naming the line, when the text is ill-formed.
    static XmlElement parse(const QByteArray& xml);

    explicit operator bool() const { return _node != nullptr; }
    bool operator==(const XmlElement& other) const { return _node == other._node; }

    QString name() const;
    // The texts and CDATA sections directly inside, joined.
    QString text() const;

    // Empty when there is no such attribute.
    QString attribute(const QString& name) const { return optionalAttribute(name).value_or(QString()); }
    std::optional<QString> optionalAttribute(const QString& name) const;
    bool hasAttribute(const QString& name) const { return optionalAttribute(name).has_value(); }
    QList<Attribute> attributes() const;

    XmlElement parent() const;
    XmlElement child(const QString& name) const { return children(name).value(0); }
    // In document order; without a name, all of them.
    QList<XmlElement> children(const QString& name = {}) const;
    QList<XmlElement> descendants(const QString& name = {}) const;

    QString toXml() const;

private:
    XmlElement(std::shared_ptr<pugi::xml_document> document, pugi::xml_node_struct* node)
        : _document(std::move(document)), _node(node) {}

    std::shared_ptr<pugi::xml_document> _document;
    pugi::xml_node_struct* _node = nullptr;
};

}  // namespace tidewheel::inline runtime
