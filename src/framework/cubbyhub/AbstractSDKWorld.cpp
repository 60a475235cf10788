/*
 * Finds elements by internal name in two steps: a description maps the name to a real name, and
 * the element list is then searched for that. Loading does not launch anything here, but sends a
 * LOAD_ELEMENT event with the record found. Both lists come from setElements(); until it is
 * called, lookups end in an error report.
 */
#include "framework/cubbyhub/AbstractSDKWorld.h"

#include "core/core/Error.h"
#include "toolkit/Application.h"

namespace tidewheel::cubbyhub {

void AbstractSDKWorld::loadElementByName(const QString& name) {
    const Value element = findElement(name, "loadElementByName", "world's elements list");
    if (element.isAbsent())
        return;
    // Without a top-level application dispatch() would drop the event silently, so this case is
    // reported.
    if (!toolkit::Application::topLevel())
        return SDKUtils::reportError("Cannot load element, since the world is not on Stage!");

    // The first non-empty animation among the matching descriptions wins, and it stays null if
    // there is none.
    Value animation = nullptr;
    for (const XmlElement& description : descriptionsOf(name)) {
        if (animation.isNull() && !description.attribute("preloadanim").isEmpty())
            animation = description.attribute("preloadanim");
    }
    dispatch(SDKEvent(SDKEvent::LOAD_ELEMENT,
                      Value::record({{"element", element}, {"animURL", animation}, {"internalName", name}})));
}

bool AbstractSDKWorld::isElementActive(const QString& name) const {
    return !findElement(name, "isElementActive", "active elements").isAbsent();
}

void AbstractSDKWorld::setElements(const Value& elements, const QList<XmlElement>& descriptions) {
    _elements = elements;
    _descriptions = descriptions;
}

void AbstractSDKWorld::onConstructed() {
    SDKBase::onConstructed();
    // Checked before registration, so a class without the interface does not become the registered
    // world.
    if (!as<ISDKMultiScreenRunnable>(this))
        throw Error("The game must implement the com.brindlefox.cubbyhub.sdk.ISDKMultiScreenRunnable interface!");
    SDKUtils::registerWorld(this);
}

Value AbstractSDKWorld::findElement(const QString& name, const QString& operation, const QString& listName) const {
    const QString prefix = operation + '(' + name + "): ";
    // For an empty list value(0) gives a default description, which the test below treats as not
    // found.
    const XmlElement description = descriptionsOf(name).value(0);
    if (!description) {
        SDKUtils::reportError(prefix + "name was not found in world.xml elements");
        return {};
    }
    const QString realName = description.attribute("realname");
    for (const Value& element : _elements.items()) {
        if (element["name"] == Value(realName))
            return element;
    }
    SDKUtils::reportError(prefix + "no element with corresponding name [" + realName + "] in " + listName);
    return {};
}

QList<XmlElement> AbstractSDKWorld::descriptionsOf(const QString& name) const {
    // The filter works on a copy, so the stored descriptions stay whole. Their order is kept, and
    // callers rely on it when they take the first match.
    QList<XmlElement> matching = _descriptions;
    matching.removeIf([&](const XmlElement& description) { return description.attribute("internalname") != name; });
    return matching;
}

}  // namespace tidewheel::cubbyhub
