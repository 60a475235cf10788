/*
 * Looks up XML roots by id and releases assets, disposing a bitmap's pixels before its entry goes.
 */
#include "appbase/moxcommon/asset/AssetMap.h"

#include "stage/display/Bitmap.h"

namespace tidewheel::moxcommon {

XmlElement AssetMap::xml(const QString& id) const {
    const auto document = get<XmlAsset>(id);
    return document ? document->root : XmlElement();
}

void AssetMap::release(const QString& id) {
    if (const auto bitmap = get<Bitmap>(id); bitmap && bitmap->bitmapData())
        bitmap->bitmapData()->dispose();
    remove(id);
}

void AssetMap::releaseAll() {
    // ids() returns its own list of keys, so release() may remove entries during the loop.
    for (const QString& id : ids())
        release(id);
}

}  // namespace tidewheel::moxcommon
