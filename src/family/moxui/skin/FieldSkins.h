#pragma once

// The skins of text fields, and of the date spinner on a phone.

#include "toolkit/controls/DateSpinner.h"
#include "toolkit/controls/Image.h"
#include "toolkit/controls/TextInput.h"

namespace tidewheel::moxui {

// The frame shows as it is drawn.
class TextInputSkin : public toolkit::TextFieldSkin {
public:
    TextInputSkin();

protected:
    void createChildren() override;
    void layOut(QSizeF size) override;

    Ref<toolkit::Image> _border;
};

// Taller on a phone, and its frame takes the content background colour, so that the field can flash.
class StageTextInputSkin : public TextInputSkin {
protected:
    void createChildren() override;
    void layOut(QSizeF size) override;
};

class DateSpinnerRendererPhone : public toolkit::SpinnerRow {
public:
    DateSpinnerRendererPhone();
};

class DateSpinnerSkinPhone : public toolkit::DateSpinnerSkin {
public:
    Ref<toolkit::SpinnerList> createWheel() const override;
};

class SpinnerListContainerSkinPhone : public toolkit::SpinnerListContainerSkin {
public:
    SpinnerListContainerSkinPhone();
};

}  // namespace tidewheel::moxui
