// Saved work is found by its uid. Changing or removing what is not there succeeds, or the client would retry for ever.

#include "core/core/Json.h"
#include "gateway/Operation.h"

namespace tidewheel::gateway {
namespace {

// The saved work of whoever holds the call's token: a child, or else an account.
class Shelf {
public:
    explicit Shelf(const Call& call) : _database(call.database) {
        const Value child = _database.first("SELECT * FROM profile WHERE token = ?", {call["access_token"]});
        _profileId = child["id"];
        _accountId = child.isRecord() ? child["account_id"] : call.account()["id"];
    }

    Value states() const {
        return records(_database.run("SELECT * FROM state WHERE account_id = ? AND profile_id IS ? ORDER BY id",
                                     {_accountId, _profileId}));
    }

    Value find(const QString& uid) const {
        return records(_database.run("SELECT * FROM state WHERE account_id = ? AND profile_id IS ? AND uid = ? "
                                     "ORDER BY id LIMIT 1",
                                     {_accountId, _profileId, uid}))
            .at(0);
    }

    void store(const Value& state) const {
        state.set("updated_at", now());
        const Value row =
            _database.first("INSERT OR REPLACE INTO state (id, account_id, profile_id, uid, record) VALUES (?, ?, ?, "
                            "?, ?) RETURNING id",
                            {state["id"], _accountId, _profileId, state["uid"], QString::fromUtf8(exactly(state))});
        state.set("id", row["id"]);
    }

    void remove(const Value& state) const { _database.run("DELETE FROM state WHERE id = ?", {state["id"]}); }

private:
    // Kept so that it reads back as it was sent, in either encoding: what JSON cannot say exactly is refused.
    static QByteArray exactly(const Value& state) {
        try {
            return toJson(state, nullptr, Spelling::Exact);
        } catch (const Error& unkept) {
            throw Refusal(Refusal::INVALID_REQUEST, unkept.message());
        }
    }

    static Value records(const Value& rows) {
        Value records = Value::list();
        for (const Value& row : rows.items()) {
            const Value state = parseJson(row["record"].toText().toUtf8(), nullptr, Spelling::Exact);
            state.set("id", row["id"]);
            records.append(state);
        }
        return records;
    }

    Database& _database;
    Value _accountId;
    Value _profileId;
};

Value keep(const Shelf& shelf, const Call& sent) {
    const QString uid = sent.text("uid");
    Value state = shelf.find(uid).orElse(
        Value::record({{"uid", uid}, {"hash", randomToken()}, {"created_at", sent.date("created_at").orElse(now())}}));
    const Value definitions = Value::list();
    for (const Value& definition : sent["definitions"].items()) {
        if (!definition.isRecord())
            continue;
        const Value known =
            among(state["definitions"].orElse(Value::list()), "uid", Value::list({definition["uid"]})).at(0);
        definition.set("hash", known["hash"].orElse(randomToken()));
        definitions.append(definition);
    }
    state.set("definitions", definitions);
    state.set("category", sent["category"]);
    state.set("element_id", sent["element_id"]);
    shelf.store(state);
    return state;
}

Value listStates(const Call& call) {
    const Value games = call["element_id"].isNothing() ? Value() : Value::list({call["element_id"]});
    const Value states = among(among(Shelf(call).states(), "category", call["categories"]), "element_id", games);
    return Value::record({{"states", states}});
}

Value syncStates(const Call& call) {
    const Shelf shelf(call);
    for (const Value& state : call["states"].items())
        keep(shelf, {call.database, call.catalogue, state});
    return Value::record({{"states", shelf.states()}});
}

Value removeState(const Call& call) {
    const Shelf shelf(call);
    const Value state = shelf.find(call.text("uid"));
    shelf.remove(state);
    return Value::record({{"state", state.orElse(Value::record({{"uid", call["uid"]}, {"hash", call["hash"]}}))}});
}

Value saveDefinition(const Call& call) {
    const Shelf shelf(call);
    Value saved = Value::record({{"uid", call.text("uid")}, {"hash", call["hash"]}, {"data", call["data"]}});
    for (const Value& state : shelf.states().items()) {
        for (const Value& definition : among(state["definitions"], "uid", Value::list({call["uid"]})).items()) {
            for (const char* field : {"type", "data", "class_name"})
                definition.set(field, call[field]);
            shelf.store(state);
            saved = definition;
        }
    }
    return Value::record({{"state_definition", saved}});
}

// This product line sells no goods.

Value listCatalog(const Call& call) {
    call.checkApplicationKey();
    return Value::record({{"catalog", Value::list()}});
}

Value listInventory(const Call& call) {
    call.profile();
    return Value::record({{"inventory", Value::list()}});
}

}  // namespace

Operations contentOperations() {
    return {
        {"catalog.getDefinition", listCatalog},
        {"inventory.get", listInventory},
        {"ugc.get", listStates},
        {"ugc.removeState", removeState},
        {"ugc.saveState",
         [](const Call& call) {
             return Value::record({{"state", keep(Shelf(call), call)}});
         }},
        {"ugc.saveStateDefinition", saveDefinition},
        {"ugc.sync", syncStates},
    };
}

}  // namespace tidewheel::gateway
