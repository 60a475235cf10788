#pragma once

// Where the overlay controls stand, in units of the reference stage. A placement is read when its control is built.

#include <QHash>
#include <QString>

#include <optional>

namespace tidewheel::moxui {

struct ToggleComponentPlacement {
    std::optional<double> x;
    std::optional<double> y;
    std::optional<double> horizontalCenter;
    std::optional<double> bottom;
    std::optional<double> width;
};

class MoxUiToggleComponentsConfig {
public:
    // For the present device and locale.
    void createDefaultComponentsConfig();

    std::optional<ToggleComponentPlacement> getComponentConfigProperties(const QString& name) const {
        return _placements.contains(name) ? std::optional(_placements[name]) : std::nullopt;
    }
    void setComponentConfigProperties(const QString& name, const ToggleComponentPlacement& placement) {
        _placements.insert(name, placement);
    }

private:
    QHash<QString, ToggleComponentPlacement> _placements;
};

}  // namespace tidewheel::moxui
