/*
 * Checks how catalog records become items and how an inventory is stored. Factories registered by
 * type build the items, and the service then gives them their price sheets. Inventory answers are
 * kept per child, so one child's stored list does not answer for another.
 */
#include "sdk/context/service/catalog/SDKPlatformCatalogService.h"
#include "sdk/context/service/inventory/SDKPlatformInventoryService.h"
#include "support/sdk/FamilyTest.h"

namespace tidewheel::platform::sdk {
namespace {

// Being purchasable is what lets an item receive a sheet. The class only holds what it is given,
// so a sheet found here was set from outside after the factory made the item.
class Hat : public SDKBaseCatalogDefinition, public ISDKPurchasable {
public:
    using SDKBaseCatalogDefinition::SDKBaseCatalogDefinition;

    Ref<ISDKPurchasableDefinition> purchasableDefinition() const override { return _sheet; }
    void setPurchasableDefinition(Ref<ISDKPurchasableDefinition> sheet) override { _sheet = std::move(sheet); }

private:
    Ref<ISDKPurchasableDefinition> _sheet;
};

struct HatFactory : ISDKCatalogDefinitionFactory {
    Ref<ISDKCatalogDefinition> create(const Value& record) override { return make<Hat>(record); }
};

// Returning null means that the factory does not want the record, which must not lose the item.
struct DecliningFactory : ISDKCatalogDefinitionFactory {
    Ref<ISDKCatalogDefinition> create(const Value&) override { return nullptr; }
};

class GoodsServicesTest : public FamilyTest {
protected:
    RefList<ISDKCatalogDefinition> items() {
        return complete<SDKCatalogGetDefinitionServiceEvent>(service()->catalog(), "catalogGetDefinitionCompleted",
                                                             [&] { service()->catalog()->getDefinition(); })
            .catalogDefinitions();
    }
};

TEST_F(GoodsServicesTest, CustomItemsAreChosenByTypeAndShareTheirPriceSheets) {
    gateway.answer("catalog.getDefinition",
                   json("{'catalog': [{'id': 1, 'catalog_type': 'hat', 'purchasable_id': 5, "
                        "'purchasable_currency_prices': [{'id': 9, 'price': '1.99', 'currency_id': 3, 'currency_name': "
                        "'shells'}]}, null, {'id': 2, 'catalog_type': 'boot'}, {'id': 3, 'purchasable_id': '5'}]}"));
    // "*" serves types without a factory of their own, including item 3, which has no type. For
    // 'boot' the specific factory is chosen, and its refusal does not lead back to "*", so item 2
    // is present but is no Hat.
    service()->catalog()->registerDefinitionFactoryByCatalogType("*", make<HatFactory>());
    service()->catalog()->registerDefinitionFactoryByCatalogType("boot", make<DecliningFactory>());

    const auto custom = items();

    // The null among the four records is skipped.
    ASSERT_EQ(custom.size(), 3u);
    const auto sheet = as<Hat>(custom[0])->purchasableDefinition();
    EXPECT_EQ(sheet->currencyPrices().at(0)->price(), 1.99);
    EXPECT_EQ(sheet->currencyPrices().at(0)->currency()->name(), "shells");
    EXPECT_FALSE(as<Hat>(custom[1]));
    // Item 3 brings no prices and writes its sheet number as text, '5', yet it gets the sheet that
    // item 1 described under 5.
    EXPECT_EQ(as<Hat>(custom[2])->purchasableDefinition(), sheet);

    // Disposing drops the registered factories but not the stored catalog: the same records now
    // give plain items, and the gateway count stays at one.
    service()->catalog()->dispose();
    EXPECT_FALSE(as<Hat>(items().at(0)));
    EXPECT_EQ(gateway.calls().size(), 1);
}

TEST_F(GoodsServicesTest, EachChildsInventoryIsStoredApart) {
    const auto ask = [&] { service()->inventory()->getInventory(QStringList{"hat"}); };
    gateway.answer("inventory.get", json("{'inventory': [{'catalog_item_id': 1, 'quantity': '2'}]}"));
    signIn(ACCOUNT_TOKEN, "mia");

    // The first round stores the list and the second reads it with the gateway down.
    for (const auto condition : {Condition::Up, Condition::Down}) {
        gateway.setCondition(condition);
        const auto owned = complete<SDKInventoryGetServiceEvent>(service()->inventory(), "inventoryGetCompleted", ask);
        EXPECT_EQ(owned.inventoryDefinitions().at(0)->quantity(), 2);
    }

    // The request carries the child's token, not the parent's.
    EXPECT_EQ(gateway.calls().last().request, json("{'access_token': 'mia', 'type': ['hat']}"));
    signIn(ACCOUNT_TOKEN, "tom");
    // The parent and the item type are unchanged and the gateway is still down, so only the other
    // child explains why nothing is found.
    EXPECT_EQ(failure(service()->inventory(), ask), "unknownException");
}

}  // namespace
}  // namespace tidewheel::platform::sdk
