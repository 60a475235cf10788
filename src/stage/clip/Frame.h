#pragma once

#include <QString>

namespace tidewheel::inline runtime {

// A place on a clip's timeline: a frame number, counted from 1, or a label.
class Frame {
public:
    Frame() = default;
    Frame(int number) : _number(number) {}
    Frame(QString label) : _label(std::move(label)) {}
    Frame(const char* label) : _label(label) {}

    // Neither a number nor a label.
    bool isNull() const { return _number == 0 && _label.isEmpty(); }
    bool isLabel() const { return !_label.isEmpty(); }
    int number() const { return _number; }
    const QString& label() const { return _label; }

    bool operator==(const Frame&) const = default;

private:
    int _number = 0;
    QString _label;
};

struct FrameLabel {
    QString name;
    int frame = 1;
};

}  // namespace tidewheel::inline runtime
