/*
 * Turns the XML of the asset list into GameAsset and GameAssetBundle objects. The two public
 * functions for sections differ in the list name and the mandatory flag that they hand to
 * assetsOf(), which gathers the lists of the given sections and calls the two node readers.
 * Nothing is loaded here.
 */
#include "framework/shared/loading/GameAssetsUtils.h"

namespace tidewheel::games::shared {
namespace {

// The name may be written in any letter case; of several, the last counts.
QString attributeOf(const XmlElement& node, const QString& name) {
    QString value;
    for (const XmlElement::Attribute& attribute : node.attributes()) {
        if (attribute.name.compare(name, Qt::CaseInsensitive) == 0)
            value = attribute.value;
    }
    // Stays empty when the node has no such attribute; the asset is still made.
    return value;
}

// Sections with bundle a and asset b, then bundle c and asset d, give a, c, b, d. Reading direct
// children keeps a bundle's own entries out of the single assets.
GameAssets assetsOf(const QList<XmlElement>& sections, const QString& listName, bool mandatory) {
    GameAssets bundles;
    GameAssets singles;
    for (const XmlElement& section : sections) {
        for (const XmlElement& list : section.children(listName)) {
            bundles += GameAssetsUtils::getGameAssetBundlesFromXML(list.children("bundle"), mandatory);
            singles += GameAssetsUtils::getGameAssetsFromXML(list.children("asset"), mandatory);
        }
    }
    return bundles + singles;
}

}  // namespace

GameAssets GameAssetsUtils::getGameAssetsFromXML(const QList<XmlElement>& nodes, bool mandatory) {
    GameAssets assets;
    for (const XmlElement& node : nodes)
        assets.append(make<GameAsset>(attributeOf(node, "id"), node.text(), mandatory));
    return assets;
}

GameAssets GameAssetsUtils::getGameAssetBundlesFromXML(const QList<XmlElement>& nodes, bool mandatory) {
    GameAssets bundles;
    for (const XmlElement& node : nodes) {
        GameAssets entries;
        for (const XmlElement& entry : node.descendants("asset")) {
            // "TRUE" counts as well; "1" or a missing attribute does not.
            const bool autoextract = attributeOf(entry, "autoextract").toLower() == "true";
            entries.append(make<GameAsset>(attributeOf(entry, "id"), entry.text(), mandatory, autoextract));
        }
        // The flag `mandatory` goes to the entries; the bundle itself keeps GameAsset's default,
        // which is mandatory.
        bundles.append(make<GameAssetBundle>(attributeOf(node, "id"), attributeOf(node, "src"),
                                             attributeOf(node, "type"), entries));
    }
    return bundles;
}

GameAssets GameAssetsUtils::mandatoryAssetsOf(const QList<XmlElement>& sections) {
    return assetsOf(sections, "mandatoryAssets", true);
}

GameAssets GameAssetsUtils::optionalAssetsOf(const QList<XmlElement>& sections) {
    return assetsOf(sections, "optAssets", false);
}

}  // namespace tidewheel::games::shared
