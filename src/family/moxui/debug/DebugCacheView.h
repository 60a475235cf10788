#pragma once

// The developer panel's listing of the local store, and the inspector of one entry. Secrets are masked in both.

#include "family/moxui/parent/navigation/IDestroyable.h"
#include "toolkit/Navigators.h"
#include "toolkit/Ui.h"
#include "toolkit/controls/List.h"

namespace tidewheel::moxui {

class DebugCacheView : public toolkit::View, public IDestroyable {
public:
    DebugCacheView();

    void init() override;
    void destroy() override;

protected:
    void createChildren() override;

private:
    void readStore();
    void inspectSelected();

    Ref<toolkit::Label> _count;
    Ref<toolkit::Label> _sizeOnDisk;
    Ref<toolkit::List> _list;
};

// Its data is a row of the listing.
class DebugCacheDetailView : public toolkit::View {
public:
    DebugCacheDetailView();

protected:
    void onActivate() override;

private:
    Ref<toolkit::TextArea> _text;
};

}  // namespace tidewheel::moxui
