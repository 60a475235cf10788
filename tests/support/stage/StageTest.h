#pragma once

// A test with a stage, real input and a picture to look at.

#include "stage/display/Stage.h"
#include "support/core/RuntimeTest.h"

namespace tidewheel {

// The largest difference in any colour between two pictures of one size.
int largestDifference(const QImage& first, const QImage& second);
// A picture of random colours and opacities, with hard edges where resampling and blurring show.
QImage speckled(QSize size);

class StageTest : public RuntimeTest {
protected:
    static Stage& stage() { return Stage::instance(); }
    void frames(int count = 1);

    // The topmost object of that name which is visible; throws when there is none.
    template <class T = DisplayObject>
    static T& find(const QString& name, const DisplayObject& within = stage()) {
        return dynamic_cast<T&>(findObject(name, within));
    }
    // The words on the screen, back to front.
    static QStringList texts(const DisplayObject& within = stage());
    static QPointF centerOf(const DisplayObject& object) { return object.getBounds(&stage()).center(); }

    // Each goes through hit testing, and lets a frame pass.
    void tap(QPointF position);
    void tap(const DisplayObject& object) { tap(centerOf(object)); }
    void tap(const QString& name) { tap(find(name)); }
    void drag(QPointF from, QPointF to, int steps = 6);
    void type(const QString& text);
    void key(int key, Qt::KeyboardModifiers modifiers = {});

    // A filled rectangle, added to `parent`.
    static Ref<Sprite> box(DisplayObjectContainer& parent, const QRectF& area, QRgb color = 0xFF0000);
    // The picture of painting the whole stage afresh.
    static QImage paintedAfresh();
    // The colour shown at a point of the stage, as 0xRRGGBB.
    static QRgb colorAt(QPointF position);
    // Saves the screen in the folder that TIDEWHEEL_SHOTS names, if it names one.
    static void shot(const QString& name);

private:
    static DisplayObject& findObject(const QString& name, const DisplayObject& within);
};

}  // namespace tidewheel
