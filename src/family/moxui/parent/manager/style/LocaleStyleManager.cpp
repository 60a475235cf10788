/*
 * Applies font sizes and right distances under the Spanish locale alone, with one cached test as
 * the gate for every setter.
 */
#include "family/moxui/parent/manager/style/LocaleStyleManager.h"

#include "core/io/TextBundles.h"

namespace tidewheel::moxui {
namespace {

// The locale is read once, at the first use.
bool isSpanish() {
    // The match is exact, so es_MX, for example, gets no adjustment.
    static const bool spanish = TextBundles::locale() == LocaleStyleManager::ES_ES;
    return spanish;
}

}  // namespace

void LocaleStyleManager::styleProfileCreationActionBar(MoxActionBar* bar) {
    if (isSpanish())
        bar->setTitleFontSize(40);
}

void LocaleStyleManager::setFontSize(toolkit::Component* control, int size) {
    if (isSpanish())
        control->setStyle(toolkit::Style::FONT_SIZE, size);
}

void LocaleStyleManager::setRight(toolkit::Component* control, double distance) {
    if (isSpanish())
        control->setRight(distance);
}

}  // namespace tidewheel::moxui
