#pragma once

// What a clip file says, in the form that the player reads. docs/clips.md describes the format.

#include <QColor>
#include <QRectF>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "core/core/Object.h"
#include "stage/clip/Frame.h"
#include "stage/display/ColorTransform.h"
#include "stage/display/Filters.h"
#include "stage/display/TextFormat.h"

namespace tidewheel::inline runtime {

class BitmapData;
class VectorArt;
struct Symbol;

// The course of one property of one child.
struct Track {
    enum class Property { X, Y, OffsetX, OffsetY, Rotation, ScaleX, ScaleY, Alpha, Visible, Pose };
    enum class Ease { Sine, Linear, In, Out, Back, BackIn, Elastic, Bounce, Step };

    struct Key {
        int frame = 1;
        double value = 0;
        Ease ease = Ease::Sine;
        Frame pose;
    };

    // The last key at or before the frame, or else the first.
    const Key& keyAt(int frame) const;
    double valueAt(int frame) const;

    Property property = Property::X;
    // Leads to something inside the child; empty for the child itself.
    QString path;
    std::vector<Key> keys;
};

struct FrameAction {
    enum class Kind { Stop, Play, Emit, Random };

    Kind kind = Kind::Stop;
    // The child that is told; empty for the clip itself.
    QString path;
    Frame frame;
    QString event;
};

// Where a symbol or a group takes taps, and what of it shows.
struct Outline {
    std::optional<QRectF> hit;
    std::optional<QRectF> mask;
    double maskRadius = 0;
};

// A picture file or a part of one. It is read when first shown, so a library of many pictures opens quickly.
struct ArtSource {
    // Throws a `ClipError` if the picture cannot be read.
    std::function<std::shared_ptr<const VectorArt>()> vector;
    std::function<Ref<BitmapData>()> pixels;
};

struct ShapeSource {
    QRectF rect;
    bool isEllipse = false;
    QColor fill = Qt::transparent;
    double radius = 0;
};

struct TextSource {
    QString words;
    std::map<QString, QString> translations;
    QRectF box;
    TextFormat format;
};

// A group, or an empty holder.
struct GroupSource {
    Outline outline;
};

// One child of a symbol.
struct SymbolPart {
    struct Span {
        int first;
        int last;
    };

    bool existsOn(int frame) const;

    QString name;
    // The index of the group that holds it.
    std::optional<size_t> group;
    std::variant<GroupSource, ArtSource, ShapeSource, TextSource, std::shared_ptr<const Symbol>> source;

    QPointF pivot;
    bool isCentered = false;
    QPointF position;
    QSizeF scale{1, 1};
    double rotation = 0;
    ColorTransform color;
    Filters filters;
    bool isHidden = false;
    bool isUntouchable = false;
    // What a child symbol does first.
    std::optional<FrameAction> start;

    // None means every frame.
    std::vector<Span> spans;
    std::vector<Track> tracks;
};

struct Symbol {
    std::optional<int> frameOf(const QString& label) const;

    QString name;
    int length = 1;
    int stateCount = 0;
    QPointF origin;
    Outline outline;
    // Back to front; a group comes before what it holds.
    std::vector<SymbolPart> parts;
    // In the order of their frames.
    std::vector<FrameLabel> labels;
    std::map<int, std::vector<FrameAction>> actions;
    // How many objects an instance can hold and how deep they nest, to refuse files that would exhaust the machine.
    int population = 1;
    int depth = 1;
};

}  // namespace tidewheel::inline runtime
