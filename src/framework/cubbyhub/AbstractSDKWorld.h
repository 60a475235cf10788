#pragma once

// The base of a world: an element that launches other elements by the names it knows them by.
// It must also be an ISDKMultiScreenRunnable.

#include "core/io/Xml.h"
#include "framework/cubbyhub/SDKBase.h"

namespace tidewheel::cubbyhub {

class AbstractSDKWorld : public SDKBase {
public:
    void loadElementByName(const QString& name);
    bool isElementActive(const QString& name) const;

    // For the host. `elements` is a list of records with a "name"; each description maps an "internalname" to such a
    // "realname", and may give a "preloadanim".
    void setElements(const Value& elements, const QList<XmlElement>& descriptions = {});

protected:
    void onConstructed() override;

private:
    // Absent, after a report in the name of `operation`, when there is none.
    Value findElement(const QString& name, const QString& operation, const QString& listName) const;
    QList<XmlElement> descriptionsOf(const QString& name) const;

    Value _elements;
    QList<XmlElement> _descriptions;
};

}  // namespace tidewheel::cubbyhub
