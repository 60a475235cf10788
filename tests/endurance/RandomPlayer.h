#pragma once

// Someone who does anything at any moment: taps, drags, types, presses the back key and leaves the application.
// Most touches are aimed at things that listen, the less often tried the far likelier (a button that changes its
// label counts as new) and what has just come into sight likelier still, and some answers are the right ones, so that
// play gets to the rewards and to the far ends of the parents' area.

#include "support/weather/ScriptedChild.h"

#include <QRandomGenerator>
#include <QSet>

namespace tidewheel::games::zumi::weather {

class RandomPlayer {
public:
    RandomPlayer(Driver* driver, quint32 seed);

    void act();
    // Leaves whatever is open; throws Error when that does not lead to the level selection.
    void returnToLevelSelection();

    // How often each thing was touched, by its path on the screen.
    const QMap<QString, int>& touched() const { return _touched; }

private:
    struct Target {
        Ref<DisplayObject> object;
        QString path;
        QPointF point;
    };

    bool oneIn(int count) { return _chance.bounded(count) == 0; }
    QPointF pointIn(const QRectF& area);
    QPointF anywhere();
    std::vector<Target> targets();
    QPointF aim();

    void tap();
    void tapInHaste();
    void drag();
    void holdWhileAway();
    void typeAnything();
    void pressKey();
    void fillInForm();
    void answer();
    void leaveForAWhile();
    void idle();
    bool takeAWayOut();

    Ref<Driver> _driver;
    Ref<ScriptedChild> _child;
    QRandomGenerator _chance;
    QMap<QString, int> _touched;
    QMap<QString, int> _tried;
    QSet<QString> _seen;
};

}  // namespace tidewheel::games::zumi::weather
