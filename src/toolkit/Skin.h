#pragma once

// A skinnable component holds the behaviour and its skin the look. The skin is the host's lowest child, as large as
// the host, and reads the host's styles. The host finds the skin's parts by name; any of them may be missing.

#include "toolkit/Group.h"

namespace tidewheel::toolkit {

class SkinnableComponent;

// Its current state is the one that the host's skinState() names.
class Skin : public Component {
public:
    Skin() { measureByWidth(); }

    // Set from before createChildren() on.
    template <class Host = SkinnableComponent>
    Ref<Host> host() const {
        return as<Host>(_host.lock());
    }

protected:
    bool isDisabledState() const { return currentState().contains("disabled", Qt::CaseInsensitive); }
    // Dims the skin in a disabled state.
    void stateChanged(const QString& state) override;
    // Shows art that is drawn in `baseColor` in the tint colour.
    void tint(DisplayObject* art, QRgb baseColor) const;

    // Makes a child that the host can find under that name.
    template <class Part, class... Arguments>
    Ref<Part> addPart(const QString& name, Arguments&&... arguments) {
        const Ref<Part> part = make<Part>(std::forward<Arguments>(arguments)...);
        part->setName(name);
        addChild(part);
        return part;
    }

private:
    friend class SkinnableComponent;

    Weak<SkinnableComponent> _host;
};

class SkinnableComponent : public Component {
public:
    // Overrides the "skin" style.
    template <class SkinClass>
    void setSkin() {
        setSkinFactory([] { return make<SkinClass>(); });
    }
    void setSkinFactory(SkinFactory factory);
    // Null until the component is built.
    Skin* skin() const { return _skin; }

    // Null when there is no skin yet, or it has no such part.
    template <class Part>
    Ref<Part> skinPart(const QString& name) const {
        return _skin ? as<Part>(_skin->getChildByName(name)) : nullptr;
    }

    void invalidateSkinState() { invalidateProperties(); }

protected:
    void createChildren() override;
    void commitProperties() override;
    QSizeF measure() override;
    void layOut(QSizeF size) override;
    void styleChanged(const QString& name) override;
    void showEnabled() override { invalidateSkinState(); }

    // For a change of look that is no change of state, such as the focus.
    void redrawSkin();
    // The skin that serves when neither code nor a sheet names one.
    virtual Ref<Skin> createStandardSkin() const { return make<Skin>(); }
    // The skin's parts exist from here on: fill them.
    virtual void skinAttached() {}
    virtual QString skinState() const { return enabled() ? "normal" : "disabled"; }

private:
    void attachSkin();

    Ref<Skin> _skin;
    SkinFactory _skinFactory;
    QString _skinName;
};

// A skin around a group of elements. Its gap and padding styles apply to that group.
class SkinnableContainer : public SkinnableComponent {
public:
    SkinnableContainer();

    Group& contentGroup() const { return *_content; }
    void setLayout(Layout layout) { _content->setLayout(layout); }
    void setContent(Component* content) { _content->setContent(content); }
    void addElement(Component* element) { _content->addElement(element); }
    void addElementAt(Component* element, int index) { _content->addElementAt(element, index); }
    void removeElement(Component* element) { _content->removeElement(element); }
    void removeAllElements() { _content->removeAllElements(); }
    bool containsElement(const Component* element) const { return _content->containsElement(element); }
    QList<Component*> elements() const { return _content->elements(); }

protected:
    Ref<Skin> createStandardSkin() const override;

private:
    Ref<Group> _content;
};

// The standard look of a container: the box of its background styles, under the content.
class ContainerSkin : public Skin {
protected:
    void createChildren() override;
    QSizeF measure() override;
    void layOut(QSizeF size) override;
    void draw(QPainter& painter) const override { drawBox(painter); }
    bool isSolid() const override { return true; }

    Group& contentGroup() const { return *_content; }

private:
    Ref<Group> _content;
};

}  // namespace tidewheel::toolkit
