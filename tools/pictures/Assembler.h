#pragma once

#include <QString>

namespace tidewheel::pictures {

/// Builds the application folder from its sources: `X.png.svg` is rendered to
/// `X.png`, any other `.svg` is made self-contained, and the rest is copied.
///
/// `record` remembers what each file was made from, so that a later run writes
/// only what changed and removes what has lost its source. Files that other
/// steps put into the folder are left alone. Returns false, after reporting
/// every faulty file, when there was one.
bool assemble(const QString& sourceFolder, const QString& outputFolder, const QString& record);

}  // namespace tidewheel::pictures
