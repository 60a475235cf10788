#pragma once

// An instance of a clip file's symbol (docs/clips.md): a sprite with a timeline. It advances whether or not it is
// visible or on the stage, and sends the events that its frames emit.

#include "stage/clip/Frame.h"
#include "stage/display/Sprite.h"

#include <memory>
#include <vector>

namespace tidewheel::inline runtime {

struct FrameAction;
struct Symbol;
class Timeline;

class Clip : public Sprite {
public:
    // An empty clip of one frame.
    Clip();
    // `pivot` is the point of the symbol that becomes the clip's own 0,0.
    explicit Clip(std::shared_ptr<const Symbol> symbol, QPointF pivot = {});
    ~Clip() override;

    QString symbolName() const;
    // A new instance of the same symbol.
    Ref<Clip> makeAnother() const { return make<Clip>(_symbol, _pivot); }
    int currentFrame() const { return _frame; }
    int totalFrames() const;
    bool isPlaying() const { return _playing; }

    const std::vector<FrameLabel>& currentLabels() const;
    bool hasLabel(const QString& label) const;
    // The last label at or before the current frame, and the label of the current frame itself; empty for none.
    QString currentLabel() const;
    QString currentFrameLabel() const;

    void play() { setPlaying(true); }
    void stop() { setPlaying(false); }
    // Both run the frame's actions, also when it is the current one. A number beyond the ends means the nearest end;
    // a missing label throws ClipError and changes nothing.
    void gotoAndPlay(const Frame& frame) { jump(frame, true); }
    void gotoAndStop(const Frame& frame) { jump(frame, false); }

    // The object at a path of names joined by dots, each a child or else a deeper descendant of the one before.
    // Null when there is none, or when it is no T.
    template <class T = Clip>
    T* find(const QString& path) const {
        return dynamic_cast<T*>(descendant(path));
    }

    // The same, for a child that the code relies on: throws ClipError when it is missing.
    template <class T = Clip>
    T* child(const QString& path) const {
        T* found = find<T>(path);
        if (!found)
            throwMissingChild(path);
        return found;
    }

protected:
    void onConstructed() override;

private:
    DisplayObject* descendant(const QString& path) const;
    [[noreturn]] void throwMissingChild(const QString& path) const;
    void setPlaying(bool playing);
    void jump(const Frame& frame, bool playing);
    void advance();
    void enter(int frame);
    void perform(const FrameAction& action);

    std::shared_ptr<const Symbol> _symbol;
    QPointF _pivot;
    std::unique_ptr<Timeline> _timeline;
    int _frame = 1;
    bool _playing = false;
    unsigned _jumpCount = 0;
};

}  // namespace tidewheel::inline runtime
