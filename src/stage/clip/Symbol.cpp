/*
 * Answers what a symbol holds on a frame: which key applies, what value a track has between two
 * keys, whether a part exists and where a label lies. valueAt builds on keyAt, and both need at
 * least one key and keys sorted by frame.
 */
#include "stage/clip/Symbol.h"

#include <QEasingCurve>
#include <algorithm>

namespace tidewheel::inline runtime {
namespace {

double eased(Track::Ease ease, double progress) {
    // In the order of Track::Ease.
    static const std::array<QEasingCurve, 8> CURVES{
        QEasingCurve::InOutSine, QEasingCurve::Linear, QEasingCurve::InQuad,     QEasingCurve::OutQuad,
        QEasingCurve::OutBack,   QEasingCurve::InBack, QEasingCurve::OutElastic, QEasingCurve::OutBounce};
    // Step has no curve; its constant 0 holds the former value until the next key's frame.
    return ease == Track::Ease::Step ? 0 : CURVES.at(static_cast<size_t>(ease)).valueForProgress(progress);
}

}  // namespace

const Track::Key& Track::keyAt(int frame) const {
    const auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                       [](int wanted, const Key& key) { return wanted < key.frame; });
    // Of several keys on one frame, the last one counts.
    return next == keys.begin() ? *next : *std::prev(next);
}

double Track::valueAt(int frame) const {
    const Key& from = keyAt(frame);
    if (frame <= from.frame || &from == &keys.back()) {
        return from.value;
    }
    const Key& to = *std::next(&from);
    // The ease is that of the key being approached. With linear keys 1:0 and 11:50, frame 6 gives
    // 0 + 50 * 0.5 = 25.
    return from.value + (to.value - from.value) * eased(to.ease, double(frame - from.frame) / (to.frame - from.frame));
}

bool SymbolPart::existsOn(int frame) const {
    return spans.empty() || std::any_of(spans.begin(), spans.end(),
                                        [=](Span span) { return span.first <= frame && frame <= span.last; });
}

std::optional<int> Symbol::frameOf(const QString& label) const {
    const auto found =
        std::find_if(labels.begin(), labels.end(), [&](const FrameLabel& each) { return each.name == label; });
    return found == labels.end() ? std::nullopt : std::optional(found->frame);
}

}  // namespace tidewheel::inline runtime
