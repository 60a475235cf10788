#pragma once

// Where the tests' own data files are.

#include <QString>

namespace tidewheel {

// The local path of a file or folder below tests/fixtures.
QString fixturePath(const QString& name);

}  // namespace tidewheel
