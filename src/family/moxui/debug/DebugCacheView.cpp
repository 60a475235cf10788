/*
 * Lists the entries of the local store and shows the one that is picked. readStore() rebuilds the
 * rows for the buttons, a data event or init(), with masked keys but the raw entries behind them.
 * Picking a row pushes the detail view with that row as its data, and the value is masked there as
 * it is written out. init() and destroy() switch the data event on and off.
 */
#include "family/moxui/debug/DebugCacheView.h"

#include "family/moxui/debug/SecretMask.h"
#include "family/moxui/parent/event/ParentEvents.h"
#include "family/moxui/parent/utils/ParentContext.h"
#include "sdk/context/SDKContext.h"

namespace tidewheel::moxui {

using namespace toolkit;

namespace {

// entry() is unmasked: pass it through SecretMask::dump() before showing it.
class StoreRow : public LabelItem {
public:
    StoreRow(QString shownKey, Value entry) : LabelItem(std::move(shownKey)), _entry(std::move(entry)) {}

    const Value& entry() const { return _entry; }

private:
    Value _entry;
};

// Built anew for each display, since the session's tokens and the store's records can change in
// between.
SecretMask currentMask() {
    const auto context = MoxCommonContext::sdkContext();
    const auto session = context->session();
    return {context->cacheManager()->cacheData(),
            {session->applicationKey(), session->accountToken()->token(), session->profileToken()->token()}};
}

}  // namespace

DebugCacheView::DebugCacheView() {
    setTitle("Cache Debug toolz");
    showTitleBar();
}

void DebugCacheView::createChildren() {
    View::createChildren();
    const auto clear = [this] {
        MoxCommonContext::sdkContext()->clearSharedObject();
        readStore();
    };
    setContent(
        ui::column({
                       ui::row({
                                   ui::label().as(_count).name("lblNbRequests"),
                                   ui::label().as(_sizeOnDisk).name("lblSize").fillWidth(),
                                   ui::button("Refresh").name("btnRefresh").onClick(this, &DebugCacheView::readStore),
                                   ui::button("Clear").name("btnClear").style("danger").onClick(this, clear),
                               })
                           .style("actions"),
                       ui::create<List>()
                           .as(_list)
                           .name("cacheList")
                           .fillHeight()
                           .on(Event::CHANGE, this, &DebugCacheView::inspectSelected),
                   })
            .style("page"));
    // Comes last, since readStore() writes to the labels and the list that as() has just filled
    // in.
    init();
}

void DebugCacheView::init() {
    MoxCommonContext::dispatcher()->addEventListener(MoxUiDataEvent::REFRESH_DATA_EVENT, this,
                                                     &DebugCacheView::readStore);
    readStore();
}

// Stops the refreshes. init() starts them again and rereads the store, so changes missed meanwhile
// show up.
void DebugCacheView::destroy() {
    MoxCommonContext::dispatcher()->removeEventListeners(this);
}

void DebugCacheView::readStore() {
    const auto cache = MoxCommonContext::sdkContext()->cacheManager();
    QStringList keys = cache->cacheData().keys();
    keys.sort();
    _count->setText(QString::number(keys.size()) + " Requests");
    // Rounds to two decimals: 1234 bytes are 1.205 Kb, times 100 plus 0.5 is 121.008, floored to
    // 121 and divided to 1.21.
    _sizeOnDisk->setText(Value(std::floor(double(cache->size()) / 1024 * 100 + 0.5) / 100).toText() + " Kb on disk");

    // One mask serves all rows, as making it walks the whole store.
    const SecretMask mask = currentMask();
    Items rows;
    for (const QString& key : std::as_const(keys))
        rows << make<StoreRow>(mask.apply(key), cache->get(key));
    if (rows.isEmpty())
        rows << make<StoreRow>("No Data in Shared Object!", Value());
    _list->setItems(rows);
}

void DebugCacheView::inspectSelected() {
    navigator()->pushView(viewOf<DebugCacheDetailView>(), _list->selectedItem());
}

DebugCacheDetailView::DebugCacheDetailView() {
    setTitle("Cache Entry Inspect");
    showTitleBar(ui::button("Back").name("btnBack").style("back").onClick(this, [this] { navigator()->popView(); }));
    setContent(ui::column({ui::create<TextArea>().as(_text).name("ta").fillHeight()}).style("page"));
}

void DebugCacheDetailView::onActivate() {
    // Null for data that is not a row; the text is then blank, as it is for the placeholder row of
    // an empty store.
    const auto row = as<StoreRow>(data());
    _text->setText(row && !row->entry().isAbsent() ? currentMask().dump(row->entry()) : QString());
}

}  // namespace tidewheel::moxui
