#pragma once

// Puts components above the application, each modal one over a layer that dims and blocks what lies beneath.
// It works before the application is on the stage, and an application may replace it with a subclass.

#include "toolkit/Skin.h"

namespace tidewheel::toolkit {

enum class Modality { Modeless, Modal };

class PopUpManager : public virtual Object {
public:
    static PopUpManager& instance();
    // `getInstance` is called when the manager is next needed.
    static void setImplementation(std::function<Ref<PopUpManager>()> getInstance);

    // When this returns, the pop-up's children exist and are laid out. One that is already open is raised.
    virtual void addPopUp(Component* popUp, Component* owner, Modality modality = Modality::Modeless);
    // Does nothing for a pop-up that is not open, also while it is being removed.
    virtual void removePopUp(Component* popUp);
    // Raises it, with its modal layer, without its leaving the stage.
    virtual void bringToFront(Component* popUp);

    bool isOpen(const Component* popUp) const;
    // Null when there is none.
    Ref<Component> topmostPopUp() const;
    Ref<Sprite> modalLayerOf(const Component* popUp) const;

    // Runs `then` once no pop-up is open: at once, or when the last one has been removed. Those that wait run one at
    // a time, so that a pop-up opened by one keeps the others waiting until it is closed in turn.
    void whenNoneOpen(std::function<void()> then);

protected:
    // The layer is drawn with graphics(); its alpha is the pop-up's "modalTransparency" style.
    virtual Ref<Sprite> createModalLayer(Component& popUp);

private:
    struct Entry {
        Ref<Component> popUp;
        Ref<Sprite> modalLayer;
    };

    qsizetype indexOf(const Component* popUp) const;
    void runWaiting();

    QList<Entry> _open;
    QList<std::function<void()>> _waiting;
};

class PopUpEvent : public EventKind<PopUpEvent> {
public:
    explicit PopUpEvent(QString type, bool commit = false, Ref<Object> data = nullptr)
        : EventKind(std::move(type)), _commit(commit), _data(std::move(data)) {}

    bool commit() const { return _commit; }
    Ref<Object> data() const { return _data; }

private:
    bool _commit;
    Ref<Object> _data;
};

// A container made to be a pop-up. It counts as open for as long as the manager holds it, whoever added it.
class PopUpContainer : public SkinnableContainer {
public:
    PopUpContainer();

    virtual bool isOpen() const;
    // Adds and positions it, then sends a PopUpEvent of type Event::OPEN.
    virtual void open(Component* owner, Modality modality = Modality::Modeless);
    // Sends a PopUpEvent of type Event::CLOSE and removes it; does nothing when it is not open.
    virtual void close(bool commit = false, Ref<Object> data = nullptr);
    virtual void updatePopUpPosition() {}
};

}  // namespace tidewheel::toolkit
