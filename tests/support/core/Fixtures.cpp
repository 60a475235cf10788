/*
 * FIXTURES_FOLDER must be a string literal, as it is joined to the slash at compile time.
 */
#include "support/core/Fixtures.h"

namespace tidewheel {

QString fixturePath(const QString& name) {
    return FIXTURES_FOLDER "/" + name;
}

}  // namespace tidewheel
