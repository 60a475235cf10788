#pragma once

// An avatar, with or without a frame, and the same with a frame that shows whether it is chosen.

#include "toolkit/controls/Image.h"

namespace tidewheel::moxui {

class AvatarImage : public toolkit::Component {
public:
    enum class Frame { Shown, None };

    static constexpr auto AVATAR_CONTAINER = "parent/art/avatar_frame.svg";

    // With a frame it takes the frame's size, and without one the picture's. It scales itself on a phone.
    explicit AvatarImage(Frame frame = Frame::Shown);

    const QString& source() const { return _picture->source(); }
    void setSource(const QString& source) { _picture->setSource(source); }

protected:
    void createChildren() override;
    void layOut(QSizeF size) override;

    bool isPhone() const { return _isPhone; }
    // Null without a frame.
    toolkit::Image* frame() const { return _frame; }

private:
    Ref<toolkit::Image> _frame;
    Ref<toolkit::Image> _picture;
    bool _isPhone = false;
};

class SelectableAvatarImage : public AvatarImage {
public:
    static constexpr auto AVATAR_SELECTED_CONTAINER = "parent/art/avatar_frame_selected.svg";

    bool selected() const { return _selected; }
    void setSelected(bool selected);

protected:
    void commitProperties() override;

private:
    bool _selected = false;
};

}  // namespace tidewheel::moxui
