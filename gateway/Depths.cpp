/*
 * Measures depth by recursion, spending one level on each list or record and stopping at the first
 * branch that goes too deep; only depths found whole are kept for reuse.
 */
#include "gateway/Depths.h"

#include <algorithm>
#include <limits>

namespace tidewheel::gateway {
namespace {

// Met again while it is walked: it holds itself.
constexpr int UNDER_WAY = std::numeric_limits<int>::max();

}  // namespace

int Depths::depthWithin(const Value& value, int levels) {
    if (!value.isList() && !value.isRecord())
        return value.isDate() ? 1 : 0;
    // Already one too deep, even when empty, so the contents are not read.
    if (levels < 1)
        return 1;
    const QList<Value> items = value.items();
    const QList<Value::Member> members = value.members();
    if (items.isEmpty() && members.isEmpty())
        return 1;
    // Elements stay where they are as the map grows.
    const auto [known, isNew] = _known.try_emplace(value.identity(), UNDER_WAY);
    int& depth = known->second;
    if (!isNew)
        return depth == UNDER_WAY ? levels + 1 : depth;
    int deepest = 0;
    const auto walk = [&](const Value& item) {
        ++_walked;
        deepest = std::max(deepest, depthWithin(item, levels - 1));
        // An item as deep as `levels` makes its holder too deep: with 2 levels, [[[]]] returns 1,
        // 2, then 3 from the inside out.
        return deepest < levels;
    };
    // The entry stays UNDER_WAY, as the full depth is not known.
    if (!std::all_of(items.begin(), items.end(), walk) ||
        !std::all_of(members.begin(), members.end(), [&](const Value::Member& member) { return walk(member.value); }))
        return levels + 1;
    return depth = deepest + 1;
}

}  // namespace tidewheel::gateway
