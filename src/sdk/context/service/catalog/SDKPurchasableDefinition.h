#pragma once

// The price sheet of a catalogue item. The platform flattens a sheet into its item's record, and a currency into its
// price's. A sheet, price or currency keeps the values of the first record that had its id.

#include "sdk/context/service/Records.h"
#include "sdk/context/service/SDKBaseDefinition.h"

namespace tidewheel::platform::sdk {

struct SDKCurrencyDefinitionProperty {
    static constexpr auto ID = "currency_id";
    static constexpr auto NAME = "currency_name";
    static constexpr auto TITLE = "currency_title";
};

class SDKCurrencyDefinition : public SDKBaseDefinition {
public:
    using Field = SDKCurrencyDefinitionProperty;
    using SDKBaseDefinition::SDKBaseDefinition;

    int id() const { return getPropertyAsInt(Field::ID); }
    QString name() const { return getPropertyAsString(Field::NAME); }
    QString title() const { return getPropertyAsString(Field::TITLE); }
};

using ISDKCurrencyDefinition = SDKCurrencyDefinition;

struct SDKCurrencyPriceDefinitionProperty {
    static constexpr auto ID = "id";
    static constexpr auto PRICE_CATEGORY_ID = "price_category_id";
    static constexpr auto PRICE = "price";
    static constexpr auto CURRENCY_ID = "currency_id";
    static constexpr auto CURRENCY = "currency";
};

class SDKCurrencyPriceDefinition : public SDKBaseDefinition {
public:
    using Field = SDKCurrencyPriceDefinitionProperty;

    SDKCurrencyPriceDefinition(Ref<ISDKCurrencyDefinition> currency, Value record)
        : SDKBaseDefinition(std::move(record)), _currency(std::move(currency)) {}

    int id() const { return getPropertyAsInt(Field::ID); }
    int priceCategoryId() const { return getPropertyAsInt(Field::PRICE_CATEGORY_ID); }
    double price() const { return getPropertyAsNumber(Field::PRICE); }
    const Ref<ISDKCurrencyDefinition>& currency() const { return _currency; }

private:
    Ref<ISDKCurrencyDefinition> _currency;
};

using ISDKCurrencyPriceDefinition = SDKCurrencyPriceDefinition;

struct SDKPurchasableDefinitionProperty {
    static constexpr auto ID = "purchasable_id";
    static constexpr auto NAME = "purchasable_name";
    static constexpr auto TITLE = "purchasable_title";
    static constexpr auto DESCRIPTION = "purchasable_description";
    static constexpr auto HASH = "purchasable_hash";
    static constexpr auto ACTIVE = "purchasable_active";
    static constexpr auto CURRENCY_PRICES = "purchasable_currency_prices";
};

class SDKPurchasableDefinition : public SDKBaseDefinition {
public:
    using Field = SDKPurchasableDefinitionProperty;

    SDKPurchasableDefinition(RefList<ISDKCurrencyPriceDefinition> prices, Value record)
        : SDKBaseDefinition(std::move(record)), _prices(std::move(prices)) {}

    int id() const { return getPropertyAsInt(Field::ID); }
    QString name() const { return getPropertyAsString(Field::NAME); }
    QString title() const { return getPropertyAsString(Field::TITLE); }
    QString description() const { return getPropertyAsString(Field::DESCRIPTION); }
    QString hash() const { return getPropertyAsString(Field::HASH); }
    bool active() const { return getPropertyAsBoolean(Field::ACTIVE); }
    const RefList<ISDKCurrencyPriceDefinition>& currencyPrices() const { return _prices; }

private:
    RefList<ISDKCurrencyPriceDefinition> _prices;
};

using ISDKPurchasableDefinition = SDKPurchasableDefinition;

// A catalogue item that also derives from this is given its price sheet.
class ISDKPurchasable : public virtual Object {
public:
    virtual Ref<ISDKPurchasableDefinition> purchasableDefinition() const = 0;
    virtual void setPurchasableDefinition(Ref<ISDKPurchasableDefinition> definition) = 0;
};

using ISDKCurrencyDefinitionFactory = IRecordFactory<ISDKCurrencyDefinition>;
using ISDKCurrencyPriceDefinitionFactory = IRecordFactory<ISDKCurrencyPriceDefinition>;
using ISDKPurchasableDefinitionFactory = IRecordFactory<ISDKPurchasableDefinition>;

// The steps that the three factories share.
template <class Definition>
class PriceSheetFactory : public IdentityFactory<Definition> {
public:
    Ref<Definition> create(const Value& record) override {
        if (const Ref<Definition> known = getByKey(getKey(record)))
            return known;
        const Ref<Definition> definition = createDefinition(record);
        registerDefinition(definition);
        return definition;
    }

protected:
    virtual QString getKey(const Value& record) const { return record[Definition::Field::ID].textOr(); }
    virtual Ref<Definition> getByKey(const QString& key) const { return this->getById(key); }
    virtual Ref<Definition> createDefinition(const Value& record) = 0;
    virtual void registerDefinition(const Ref<Definition>& definition) {
        this->keep(QString::number(definition->id()), definition);
    }
};

class SDKCurrencyDefinitionFactory : public PriceSheetFactory<SDKCurrencyDefinition> {
protected:
    Ref<ISDKCurrencyDefinition> createDefinition(const Value& record) override {
        return make<SDKCurrencyDefinition>(record);
    }
};

class SDKCurrencyPriceDefinitionFactory : public PriceSheetFactory<SDKCurrencyPriceDefinition> {
protected:
    Ref<ISDKCurrencyPriceDefinition> createDefinition(const Value& record) override {
        return make<SDKCurrencyPriceDefinition>(_currencies->create(record), record);
    }

private:
    Ref<ISDKCurrencyDefinitionFactory> _currencies = make<SDKCurrencyDefinitionFactory>();
};

class SDKPurchasableDefinitionFactory : public PriceSheetFactory<SDKPurchasableDefinition> {
protected:
    Ref<ISDKPurchasableDefinition> createDefinition(const Value& record) override {
        return make<SDKPurchasableDefinition>(
            _prices->createAll(record[SDKPurchasableDefinitionProperty::CURRENCY_PRICES]), record);
    }

private:
    Ref<ISDKCurrencyPriceDefinitionFactory> _prices = make<SDKCurrencyPriceDefinitionFactory>();
};

}  // namespace tidewheel::platform::sdk
