#include "sdk/utils/XmlValue.h"

#include "core/core/Error.h"

namespace tidewheel::platform::sdk {

namespace {

const QString ITEM = "k";

Value elementToValue(const XmlElement& element, XmlDialect dialect) {
    if (Value children = childrenToValue(element, dialect); !children.isAbsent())
        return children;
    const QString text = element.text();
    return text.isEmpty() ? Value::list() : text;
}

QString nameOfItemInRecord(const XmlElement& item, XmlDialect dialect) {
    if (dialect == XmlDialect::Config)
        throw Error("A list item stands among named entries");
    const QString className = item.attribute("class").toLower();
    return className.isEmpty() ? ITEM : className;
}

}  // namespace

Value childrenToValue(const XmlElement& parent, XmlDialect dialect) {
    const QList<XmlElement> children = parent.children();
    if (children.isEmpty())
        return {};
    if (dialect == XmlDialect::Config && !parent.text().isEmpty())
        throw Error("Text stands beside child elements");

    const Value container = children.first().name() == ITEM ? Value::list() : Value::record();
    for (const XmlElement& child : children) {
        const QString name = child.name();
        const Value value = elementToValue(child, dialect);
        if (container.has(name)) {
            if (!container[name].isList())
                container.set(name, Value::list({container[name]}));
            container[name].append(value);
        } else if (name != ITEM) {
            container.set(name, value);
        } else if (container.isList()) {
            container.append(value);
        } else {
            container.set(nameOfItemInRecord(child, dialect), value);
        }
    }
    return container;
}

}  // namespace tidewheel::platform::sdk
