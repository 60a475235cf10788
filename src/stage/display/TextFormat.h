#pragma once

#include <QFont>
#include <QRgb>

namespace tidewheel::inline runtime {

/// How plain text is set.
struct TextFormat {
    QString font = "Quicksand";
    /// In pixels.
    double size = 16;
    QRgb color = 0x2B3A55;
    bool bold = false;
    /// Horizontal and vertical.
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;

    QFont toFont() const;

    bool operator==(const TextFormat&) const = default;
};

}  // namespace tidewheel::inline runtime
