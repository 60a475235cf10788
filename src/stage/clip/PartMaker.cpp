/*
 * Builds display objects from the parts of a symbol. makePart() picks an instantiate() overload by
 * the type of the source, then sets the common properties on the object it gets back. The
 * overloads shift their content back by the pivot, so that the object's own origin, about which it
 * turns and scales, lies on the pivot.
 */
#include "stage/clip/PartMaker.h"

#include "core/io/TextBundles.h"
#include "stage/clip/Clip.h"
#include "stage/display/Bitmap.h"
#include "stage/display/TextField.h"
#include "stage/display/VectorShape.h"

namespace tidewheel::inline runtime {
namespace {

constexpr double SMALLEST_TEXT = 6;

Ref<Shape> makeShape(const ShapeSource& source) {
    const auto shape = make<Shape>();
    const QRectF& area = source.rect;
    shape->graphics().beginFill(source.fill.rgb(), source.fill.alphaF());
    if (source.isEllipse)
        shape->graphics().drawEllipse(area.x(), area.y(), area.width(), area.height());
    else
        shape->graphics().drawRoundRect(area.x(), area.y(), area.width(), area.height(), 2 * source.radius);
    return shape;
}

// A picture that code can reach, or that turns about a point of its own, gets a clip around it.
Ref<DisplayObject> framed(const Ref<DisplayObject>& picture, const SymbolPart& part) {
    // "center" takes precedence over a written pivot. A picture that spans 0 to 100 by 0 to 40
    // gets the pivot 50, 20 and is moved to -50, -20 inside its frame.
    const QPointF pivot = part.isCentered ? picture->getBounds().center() : part.pivot;
    if (part.name.isEmpty() && pivot.isNull())
        return picture;
    const auto frame = make<Clip>();
    picture->setPosition(-pivot);
    frame->addChild(picture);
    return frame;
}

// Gives the empty group with its outline; its children are not added here.
Ref<DisplayObject> instantiate(const GroupSource& source, const SymbolPart& part) {
    const auto group = make<Clip>();
    applyOutline(*group, source.outline, part.pivot);
    return group;
}

Ref<DisplayObject> instantiate(const ArtSource& source, const SymbolPart& part) {
    if (source.vector)
        return framed(make<VectorShape>(source.vector()), part);
    return framed(make<Bitmap>(source.pixels()), part);
}

Ref<DisplayObject> instantiate(const ShapeSource& source, const SymbolPart& part) {
    return framed(makeShape(source), part);
}

Ref<DisplayObject> instantiate(const TextSource& source, const SymbolPart& part) {
    // The locale must match exactly, otherwise the original words are shown.
    const auto translation = source.translations.find(TextBundles::locale());
    const QString words = translation == source.translations.end() ? source.words : translation->second;
    const auto text = make<TextField>(words, source.format, source.box.translated(-part.pivot));
    const auto overflows = [&] {
        return text->textBounds().width() > source.box.width() || text->textBounds().height() > source.box.height();
    };
    // Shrinks the text by 5 percent a step until it fits its box, as from 20 to 19 to 18.05. The
    // limit is tested before a step, so the last one can end slightly below it. The format is a
    // copy, since the source serves later instances too.
    for (TextFormat format = source.format; overflows() && format.size > SMALLEST_TEXT; text->setFormat(format))
        format.size *= 0.95;
    return text;
}

Ref<DisplayObject> instantiate(const std::shared_ptr<const Symbol>& source, const SymbolPart& part) {
    const auto clip = make<Clip>(source, part.pivot);
    // Without a start action the clip is left as it was constructed.
    if (part.start && part.start->kind == FrameAction::Kind::Stop)
        clip->gotoAndStop(part.start->frame);
    else if (part.start)
        clip->gotoAndPlay(part.start->frame);
    return clip;
}

}  // namespace

// `origin` is the holder's own origin in the symbol's coordinates: with an origin of 10, 10 a part
// at 30, 50 is placed at 20, 40.
Ref<DisplayObject> makePart(const SymbolPart& part, QPointF origin) {
    const auto object = std::visit([&](const auto& source) { return instantiate(source, part); }, part.source);
    object->setName(part.name);
    object->setPosition(part.position - origin);
    object->setScaleX(part.scale.width());
    object->setScaleY(part.scale.height());
    object->setRotation(part.rotation);
    object->setColorTransform(part.color);
    object->setFilters(part.filters);
    object->setVisible(!part.isHidden);
    object->setMouseEnabled(!part.isUntouchable);
    // Disabling the mouse on a container does not cover its children, so they are switched off as
    // well.
    if (const auto container = as<DisplayObjectContainer>(object))
        container->setMouseChildren(!part.isUntouchable);
    return object;
}

void applyOutline(Sprite& holder, const Outline& outline, QPointF origin) {
    if (outline.hit)
        holder.setHitRect(outline.hit->translated(-origin));
    if (!outline.mask)
        return;
    const QRectF area = outline.mask->translated(-origin);
    // A plain rectangle needs no mask object. Only rounded corners cost an extra shape, which is
    // added to the holder so that it moves along with it.
    if (outline.maskRadius == 0)
        return holder.setClipRect(area);
    const auto mask = makeShape({.rect = area, .fill = Qt::black, .radius = outline.maskRadius});
    holder.addChild(mask);
    holder.setMask(mask);
}

}  // namespace tidewheel::inline runtime
