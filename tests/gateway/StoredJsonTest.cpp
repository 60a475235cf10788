#include "gateway/StoredJson.h"

#include "core/core/Error.h"
#include "core/core/Json.h"
#include "gateway/Catalogue.h"
#include "gateway/Heap.h"
#include "gateway/Operation.h"

#include <QTemporaryDir>
#include <QTimeZone>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace tidewheel {
namespace {

using Parameters = std::initializer_list<Value::Member>;

TEST(StoredJson, ChangesMembersInTheTextAsReadingAndWritingItWholeWould) {
    const struct {
        QByteArray stored;
        Value changes;
        qint64 values;
    } cases[] = {
        {"{}", Value::record(), 1},
        {"{}", Value::record({{"a", Value::list({1, Value::list(), Value::record()})}}), 5},
        {R"({"a":1,"b":{"c":[true,null,"x,]}"]},"d":"e"})", Value::record({{"b", 2}, {"f", Value::record()}}), 5},
        // Keys that are escaped are found as well; an absent value takes the member away. A key that is not Unicode,
        // which no save keeps now, stays as it was stored.
        {R"({"a\"b":1,"\u0001":2,"\ud800":3,"é":4})",
         Value::record({{"a\"b", Value()}, {"\u0001", "two"}, {"é", Value::list()}}), 4},
        {" { \"a\" : [ ] , \"b\" : 2 } ", Value::record({{"c", 3}}), 4},
        // A key spelled otherwise than the gateway writes it, and a key that stands twice, of which the last counts,
        // are each changed wherever they stand.
        {R"({"\u0061":1,"b":2,"\/":3})", Value::record({{"a", Value()}, {"/", 4}}), 3},
        {R"({"a":1,"b":2,"a":3})", Value::record({{"a", Value()}}), 2},
        {R"({"a":1,"\u0061":2})", Value::record({{"a", 3}}), 2},
    };
    for (const auto& step : cases) {
        SCOPED_TRACE(step.stored.toStdString());
        const gateway::StoredJson merged = gateway::withMembers(step.stored, step.changes.members(), nullptr);
        const Value expected = parseJson(step.stored);
        for (const auto& [key, value] : step.changes.members())
            expected.set(key, value);
        EXPECT_EQ(parseJson(merged.json), parseJson(toJson(expected)));
        // As long as the gateway wrote it, as long as the gateway writes it whole, against which its ceiling is set.
        if (!step.stored.contains(' ')) {
            EXPECT_EQ(merged.json.size(), toJson(expected).size());
        }
        EXPECT_EQ(merged.values, step.values);
    }
    for (const char* malformed :
         {"", "[]", "{", R"({"a":1)", R"({"a" 1})", R"({"a":"1})", "{}x", R"({"a":[1})", R"({"a":[1] "b":2})"}) {
        EXPECT_THROW(gateway::withMembers(malformed, QList<Value::Member>(), nullptr), Error) << malformed;
    }
    for (const char* malformed : {"", "{}", "[", "[1,2", "[[1] 2]", "[1]x"}) {
        EXPECT_THROW(gateway::forEachItem(malformed, [](const gateway::StoredValue&) {}), Error) << malformed;
    }
}

// What is stored is read into values, and merged with what the save changes, only once the turn is over: in turn, a
// save of one member into large stored data costs a copy of its text.
TEST(StoredJson, ASaveOrAReadMakesNoValuesOfTheStoredDataInTurn) {
    const QTemporaryDir folder;
    gateway::Database database(folder.filePath("gateway.sqlite"));
    const gateway::Catalogue catalogue;
    database.run("INSERT INTO account (email, token, salt, iterations, digest, metadata) "
                 "VALUES ('ann@example.org', 'ann', '', 0, '', '{\"b\":[1,2],\"c\":3}')");
    const gateway::Operations operations = gateway::familyOperations();
    const auto handled = [&](const QString& operation, const Value& metadata) {
        const gateway::Call call{
            .database = database,
            .catalogue = catalogue,
            .parameters = Value::record(
                {{"application_key", catalogue.applicationKey()}, {"access_token", "ann"}, {"metadata", metadata}})};
        gateway::Handled result = operations[operation](call);
        EXPECT_FALSE(result.data.has("metadata"));
        result.afterTurn(result.data, nullptr);
        return result.data["metadata"];
    };
    EXPECT_EQ(handled("account.saveData", Value::record({{"a", 1}, {"c", Value()}})).keys(),
              QStringList({"b", "c", "a"}));
    EXPECT_EQ(handled("account.retrieveData", Value()), Value::record({{"a", 1}, {"b", Value::list({1, 2})}}));

    // Measured: a save of one member into stored data of 200,000 empty lists holds, in turn, a few copies of the stored
    // text, where reading it into values would hold some fifty times its size.
    QByteArray stored = "{\"lists\":[";
    for (int list = 0; list < 200'000; ++list)
        stored += "[],";
    stored.back() = ']';
    stored += '}';
    database.run("UPDATE account SET metadata = ?", {QString::fromLatin1(stored)});
    gateway::Budget budget(qint64(1) << 40, nullptr);
    gateway::Account account(budget);
    const gateway::Call call{.database = database,
                             .catalogue = catalogue,
                             .parameters = Value::record({{"application_key", catalogue.applicationKey()},
                                                          {"access_token", "ann"},
                                                          {"metadata", Value::record({{"a", 2}})}})};
    std::optional<gateway::Handled> saved;
    {
        const gateway::Charging charging(&account);
        account.takePeak();
        saved = operations["account.saveData"](call);
    }
    EXPECT_LT(account.takePeak(), 16 * stored.size());
    saved->afterTurn(saved->data, nullptr);
    EXPECT_EQ(saved->data["metadata"]["lists"].size(), 200'000);
    EXPECT_EQ(saved->data["metadata"]["a"], 2);
}

// A child's states are chosen, changed and copied in turn as texts, and read into values only once the turn is over:
// in turn, a read or a save of a state of 200,000 empty lists holds a few copies of its text, where reading it into
// values would hold some fifty times its size.
TEST(StoredJson, ReadsAndSavesOfStatesMakeNoValuesOfTheStoredStatesInTurn) {
    const QTemporaryDir folder;
    QByteArray stored = R"({"uid":"s","hash":"h","definitions":[{"uid":"d","hash":"h1","data":[)";
    stored += QByteArray("[],").repeated(199'999) + "[]]}]}";
    {
        gateway::Database earlier(folder.filePath("gateway.sqlite"));
        earlier.run("INSERT INTO account (email, token, salt, iterations, digest) "
                    "VALUES ('ann@example.org', 'ann', '', 0, '')");
        earlier.run("INSERT INTO profile (account_id, token, name) VALUES (1, 'lea', 'Léa')");
        earlier.run("INSERT INTO state (account_id, profile_id, uid, record) VALUES (1, 1, 's', ?)",
                    {QString::fromLatin1(stored)});
    }
    gateway::Database database(folder.filePath("gateway.sqlite"));
    const gateway::Catalogue catalogue;
    const gateway::Operations operations = gateway::contentOperations();
    const Value lea = Value::record({{"access_token", "lea"}});
    const auto with = [&](Parameters members) {
        const Value parameters = lea.shallowCopy();
        for (const auto& [key, value] : members)
            parameters.set(key, value);
        return parameters;
    };
    const auto definition = [](const Value& data) { return data["states"].at(0)["definitions"].at(0); };
    const struct {
        const char* operation;
        Value parameters;
        std::function<Value(const Value&)> read;
    } cases[] = {
        {"ugc.get", lea, definition},
        {"ugc.sync", with({{"states", Value::list()}}), definition},
        {"ugc.saveStateDefinition", with({{"uid", "d"}, {"type", "t"}}),
         [](const Value& data) { return data["state_definition"]; }},
        {"ugc.saveState", with({{"uid", "s"}, {"definitions", Value::list({Value::record({{"uid", "d"}})})}}),
         [](const Value& data) { return data["state"]["definitions"].at(0); }},
    };
    gateway::Budget budget(qint64(1) << 40, nullptr);
    gateway::Account account(budget);
    for (const auto& [operation, parameters, read] : cases) {
        SCOPED_TRACE(operation);
        const gateway::Call call{.database = database, .catalogue = catalogue, .parameters = parameters};
        std::optional<gateway::Handled> handled;
        {
            const gateway::Charging charging(&account);
            account.takePeak();
            handled = operations[operation](call);
        }
        EXPECT_LT(account.takePeak(), 16 * stored.size());
        handled->afterTurn(handled->data, nullptr);
        EXPECT_EQ(read(handled->data)["hash"], "h1");
    }
}

// A child, "lea", whose states an earlier version or another tool kept as these records, and calls on them made as the
// gateway makes them in turn, each answered once the turn is over.
class KeptStates {
public:
    explicit KeptStates(const QList<QByteArray>& records) {
        {
            gateway::Database earlier(path());
            earlier.run("INSERT INTO account (email, token, salt, iterations, digest) "
                        "VALUES ('ann@example.org', 'ann', '', 0, '')");
            earlier.run("INSERT INTO profile (account_id, token, name) VALUES (1, 'lea', 'Léa')");
            for (const QByteArray& record : records) {
                earlier.run("INSERT INTO state (account_id, profile_id, uid, record) VALUES (1, 1, ?, ?)",
                            {QString::fromUtf8(gateway::memberOf(record, "uid")->json.sliced(1).chopped(1)),
                             QString::fromUtf8(record)});
            }
        }
        _database.emplace(path());
    }

    Value answer(const QString& operation, Parameters members, gateway::Account* account = nullptr,
                 Meter* meter = nullptr) {
        const Value parameters = Value::record({{"access_token", "lea"}});
        for (const auto& [key, value] : members)
            parameters.set(key, value);
        const gateway::Call call{
            .database = *_database, .catalogue = _catalogue, .parameters = parameters, .meter = meter};
        std::optional<gateway::Handled> handled;
        {
            const gateway::Charging charging(account);
            handled = _operations[operation](call);
        }
        if (handled->afterTurn)
            handled->afterTurn(handled->data, nullptr);
        return handled->data;
    }

    // The answer's data, or the refusal's type and message, as a call in its own transaction is answered: what a
    // refused call changed is undone.
    Value performed(const QString& operation, Parameters members, Meter* meter = nullptr) {
        _database->run("BEGIN");
        try {
            const Value data = answer(operation, members, nullptr, meter);
            _database->run("COMMIT");
            return data;
        } catch (const gateway::Refusal& refusal) {
            _database->run("ROLLBACK");
            return Value::record({{"type", refusal.type()}, {"message", refusal.message()}});
        }
    }

    gateway::Database& database() { return *_database; }

private:
    QString path() const { return _folder.filePath("gateway.sqlite"); }

    const QTemporaryDir _folder;
    std::optional<gateway::Database> _database;
    const gateway::Catalogue _catalogue;
    const gateway::Operations _operations = gateway::contentOperations();
};

// A state saved again, alone or in a synchronisation, keeps for each definition sent the hash of the first stored
// definition whose uid is loosely equal to its own, as a read chooses: a truth, a number and a text as numbers, the
// same kinds exactly, a list or a record only as itself. A stored definition that is no record, or has no uid, has the
// uid of none. Any other definition is given a new hash.
TEST(StoredJson, ASaveAgainKeepsTheHashOfTheFirstStoredDefinitionOfEachUid) {
    const qint64 instant = 1'767'261'600'000;
    const QByteArray date = toJson(Value(QDateTime::fromMSecsSinceEpoch(instant)), nullptr, Spelling::Exact);
    const QByteArray stored =
        R"({"uid":"s","hash":"h","definitions":[{"uid":"1","hash":"text 1"},{"uid":1,"hash":"number 1"},)"
        R"({"uid":"1.0","hash":"text 1.0"},{"uid":"d","hash":"first d"},{"uid":"d","hash":"second d"},7,)"
        R"({"hash":"no uid"},{"uid":null,"hash":"null"},{"uid":{"a":1},"hash":"record"},{"uid":[],"hash":"list"},)"
        R"({"uid":true,"hash":"true"},{"uid":0,"hash":"zero"},{"uid":)" +
        date + R"(,"hash":"date"},{"uid":"e"},{"uid":"x","hash":{"a":[1]}}]})";
    const QStringList storedHashes{"h",    "text 1", "number 1", "text 1.0", "first d", "second d", "no uid",
                                   "null", "record", "list",     "true",     "zero",    "date"};
    // Each uid sent, and the hash that it keeps; absent for a new one.
    const std::pair<Value, Value> cases[] = {
        {"1", "text 1"},
        {1, "text 1"},
        {true, "text 1"},
        // As texts it is not "1", as a number it is 1.
        {"1.0", "number 1"},
        {"d", "first d"},
        {"d", "first d"},
        {Value(), Value()},
        {nullptr, Value()},
        {false, "zero"},
        {-0.0, "zero"},
        {"", "zero"},
        {"true", Value()},
        {Value::record({{"a", 1}}), Value()},
        {Value::list(), Value()},
        {Value(QDateTime::fromMSecsSinceEpoch(instant, QTimeZone::utc())), "date"},
        {Value(QDateTime::fromMSecsSinceEpoch(instant + 1)), Value()},
        {"e", Value()},
        {"x", Value::record({{"a", Value::list({1})}})},
        {2, Value()},
    };
    const Value sent = Value::list();
    for (const auto& [uid, hash] : cases)
        sent.append(uid.isAbsent() ? Value::record() : Value::record({{"uid", uid}}));
    const std::pair<const char*, std::function<Value(KeptStates&)>> saves[] = {
        {"ugc.saveState",
         [&](KeptStates& kept) {
             return kept.answer("ugc.saveState", {{"uid", "s"}, {"definitions", sent}})["state"]["definitions"];
         }},
        {"ugc.sync",
         [&](KeptStates& kept) {
             const Value state = Value::record({{"uid", "s"}, {"definitions", sent}});
             return kept.answer("ugc.sync", {{"states", Value::list({state})}})["states"].at(0)["definitions"];
         }},
    };
    for (const auto& [operation, save] : saves) {
        SCOPED_TRACE(operation);
        KeptStates kept({stored});
        const Value definitions = save(kept);
        ASSERT_EQ(definitions.size(), int(std::size(cases)));
        for (int index = 0; index < definitions.size(); ++index) {
            SCOPED_TRACE(index);
            const Value hash = definitions.at(index)["hash"];
            if (!cases[index].second.isAbsent()) {
                EXPECT_EQ(toJson(hash), toJson(cases[index].second));
                continue;
            }
            EXPECT_EQ(hash.toText().size(), 32);
            EXPECT_FALSE(storedHashes.contains(hash.toText()));
        }
    }
}

// Lets the work go on, but reads back no more than so much, as the budget bounds what a call keeps.
class BoundMeter final : public Meter {
public:
    explicit BoundMeter(qint64 most) : _most(most) {}

    void check(qint64) override {}
    qint64 most() const override { return _most; }

private:
    const qint64 _most;
};

// The states as read back, their hashes named by the stored ones they are and the new ones by their first place, so
// that states kept in different ways compare by which definitions share a hash with which, and with what was stored.
QByteArray sharedHashes(const Value& states, const QStringList& stored) {
    QStringList seen;
    const auto named = [&](const Value& holder) {
        const QString hash = holder["hash"].toText();
        if (!holder["hash"].isText() || stored.contains(hash))
            return;
        if (!seen.contains(hash))
            seen.append(hash);
        holder.set("hash", "new " + QString::number(seen.indexOf(hash)));
    };
    for (const Value& state : states.items()) {
        state.remove("updated_at");
        named(state);
        for (const Value& definition : state["definitions"].items())
            named(definition);
    }
    return toJson(states, nullptr, Spelling::Exact);
}

// States of a uid sent again and again in one synchronisation are kept as one call for each would keep them, one
// after another: the same rows, first kept first, and the same records, each definition keeping the hash of the
// first loosely equal one kept before it, from the state before it or from what was stored. What one of them would
// refuse refuses the whole, the states kept between them too.
TEST(StoredJson, AStateSentAgainInOneSynchronisationIsKeptAsIfEachWereSavedInTurn) {
    const QByteArray stored =
        R"({"uid":"s","hash":"h","created_at":"2024-01-01 00:00:00","extra":[1,{"b":2}],"category":"old",)"
        R"("definitions":[{"uid":"1","hash":"text 1"},{"uid":"d","hash":"stored d"},{"uid":{"a":1},"hash":"r"}]})";
    const QStringList storedHashes{"h", "text 1", "stored d", "r"};
    const Value date = Value(QDateTime::fromMSecsSinceEpoch(1'767'261'600'000, QTimeZone::utc()));
    const auto definition = [](const Value& uid, const Value& data = Value()) {
        const Value made = uid.isAbsent() ? Value::record() : Value::record({{"uid", uid}});
        if (!data.isAbsent())
            made.set("data", data);
        return made;
    };
    const auto listOf = [](const QList<Value>& items) {
        const Value list = Value::list();
        for (const Value& item : items)
            list.append(item);
        return list;
    };
    const auto state = [&](const Value& uid, const QList<Value>& definitions, Parameters more = {}) {
        const Value made =
            Value::record({{"uid", uid},
                           {"created_at", "2025-03-0" + QString::number(definitions.size()) + " 10:00:00"},
                           {"definitions", listOf(definitions)}});
        for (const auto& [key, value] : more)
            made.set(key, value);
        return made;
    };
    const QString text = QString("long text ").repeated(1000);
    struct Case {
        QString name;
        std::function<QList<Value>()> states;
        qint64 most = std::numeric_limits<qint64>::max();
    };
    std::vector<Case> cases{
        {"texts, a new uid",
         [&] {
             return QList{state("a", {definition("d", text)}), state("a", {definition("d", text + "!")})};
         }},
        {"numbers, truths and loosely equal texts",
         [&] {
             return QList{state("a", {definition(1), definition("x")}), state("a", {definition("1.0")}),
                          state("a", {definition(true), definition(1)}), state("a", {definition(-0.0)}),
                          state("a", {definition(false), definition("")})};
         }},
        {"the stored uid, again and again",
         [&] {
             return QList{state("s", {definition(1), definition("d"), definition(Value::record({{"a", 1}}))},
                                {{"category", "new"}}),
                          state("s", {definition("d"), definition("e")}, {{"element_id", 3}}),
                          state("s", {definition("e"), definition("1")}, {{"category", nullptr}})};
         }},
        {"interleaved, A B A B A",
         [&] {
             return QList{state("a", {definition("d")}), state("s", {definition("d")}), state("a", {definition("d")}),
                          state("s", {definition("e")}), state("a", {definition("d"), definition("e")})};
         }},
        {"a definition dropped, then sent again",
         [&] {
             return QList{state("a", {definition("d"), definition("e")}), state("a", {definition("d")}),
                          state("a", {definition("d"), definition("e")})};
         }},
        {"nothing, dates, records and lists as uids",
         [&] {
             return QList{state("a", {definition(Value()), definition(date), definition(Value::list())}),
                          state("a", {definition(nullptr), definition(date), definition(Value::list()), 7}),
                          state("a", {definition(Value()), definition(Value(date.toDate().toLocalTime()))})};
         }},
        {"one definition in two states, and twice in one",
         [&] {
             const Value shared = definition("d", 1);
             return QList{state("a", {shared, shared}), state("b", {shared}), state("a", {shared}),
                          state("b", {definition("d")})};
         }},
        {"a uid once, beside one again",
         [&] {
             return QList{state("a", {}), state("b", {}), state("a", {})};
         }},
        {"a uid that is no text, between",
         [&] {
             return QList{state("a", {definition("d")}), state(2, {}), state("a", {definition("d")})};
         }},
        {"one past the bound, between",
         [&] {
             return QList{state("a", {definition("d")}), state("a", {definition("d", text.repeated(20))}),
                          state("a", {definition("d")})};
         },
         1'000'000},
    };
    const Value typed = Value::record({{"a", 1}});
    typed.setClassName("Drawing");
    const Value named = Value::list({1});
    named.set("named", 2);
    for (const Value& unkept : {Value(std::nan("")), Value::list({Value()}), typed, named,
                                Value(QString(QChar(0xD800))), Value(QDateTime())}) {
        cases.push_back({"one that cannot be kept, between: " + toJson(unkept), [&, unkept] {
                             return QList{state("a", {definition("d")}), state("a", {definition("d", unkept)}),
                                          state("a", {definition("d")})};
                         }});
    }
    for (const auto& [name, states, most] : cases) {
        SCOPED_TRACE(name.toStdString());
        BoundMeter meter(most);
        KeptStates oneByOne({stored});
        Value each;
        Value refused;
        for (const Value& sent : states()) {
            each = oneByOne.performed("ugc.sync", {{"states", Value::list({sent})}}, &meter);
            if (each.has("type") && refused.isAbsent())
                refused = each;
        }
        const Value eachRead = oneByOne.performed("ugc.get", {});
        KeptStates together({stored});
        const Value whole = together.performed("ugc.sync", {{"states", listOf(states())}}, &meter);
        const Value wholeRead = together.performed("ugc.get", {});
        if (whole.has("type")) {
            EXPECT_EQ(sharedHashes(wholeRead["states"], storedHashes),
                      sharedHashes(KeptStates({stored}).performed("ugc.get", {})["states"], storedHashes));
            EXPECT_EQ(toJson(whole), toJson(refused));
            continue;
        }
        EXPECT_TRUE(refused.isAbsent()) << toJson(refused).toStdString();
        EXPECT_EQ(sharedHashes(whole["states"], storedHashes), sharedHashes(each["states"], storedHashes));
        EXPECT_EQ(sharedHashes(wholeRead["states"], storedHashes), sharedHashes(eachRead["states"], storedHashes));
    }
}

// A state kept and replaced within one synchronisation is measured to the byte and the value, as each save one at a
// time writes it: the call is refused at the budget below which the saves one at a time would be, and taken at that
// budget. Its data holds every kind of value, texts with escapes, characters past U+FFFF, a long text twice and keys
// that need escapes.
TEST(StoredJson, AStateKeptAndReplacedInOneSynchronisationIsBoundedAsEachSaveIs) {
    const QString longText = QString::fromUtf8("é\"\\\n\u0001\U0001F600 x").repeated(700);
    const Value data = Value::record(
        {{"texts", Value::list({longText, longText, "short \t", QString(QChar(0x2028))})},
         {"numbers", Value::list({0.1, -0.0, 1e300, 123'456'789'012.0, -5, 2.5e-8})},
         {"others", Value::list({true, false, nullptr, Value(QDateTime::fromMSecsSinceEpoch(1'767'261'600'123))})},
         {"empty", Value::list({Value::list(), Value::record()})},
         {"left out", Value()},
         {QString::fromUtf8("kéy \"q\""), Value::record({{"\u0001", 1}})}});
    const auto states = [&] {
        const Value list = Value::list();
        for (const Value& sent : {Value("small"), data, Value("small")}) {
            const Value definition = Value::record({{"uid", "d"}, {"data", sent}});
            list.append(Value::record({{"uid", "a"},
                                       {"created_at", "2025-03-01 10:00:00"},
                                       {"category", sent.isText() ? Value("c") : Value(longText)},
                                       {"definitions", Value::list({definition})}}));
        }
        return list;
    };
    const auto refusedOneByOne = [&](qint64 most) {
        BoundMeter meter(most);
        KeptStates kept({});
        bool refused = false;
        for (const Value& sent : states().items())
            refused |= kept.performed("ugc.sync", {{"states", Value::list({sent})}}, &meter).has("type");
        return refused;
    };
    const auto refusedTogether = [&](qint64 most) {
        BoundMeter meter(most);
        return KeptStates({}).performed("ugc.sync", {{"states", states()}}, &meter).has("type");
    };
    qint64 refused = 0;
    qint64 taken = qint64(1) << 30;
    while (taken - refused > 1) {
        const qint64 middle = (refused + taken) / 2;
        (refusedOneByOne(middle) ? refused : taken) = middle;
    }
    EXPECT_GT(taken, 6 * 3 * longText.size());
    EXPECT_FALSE(refusedTogether(taken));
    EXPECT_TRUE(refusedTogether(taken - 1));
}

// A synchronisation that names a uid again and again writes its row no more often than one that names it once: once,
// for a stored one, and for a new one twice, since its row is made where it first comes, so that rows keep the order
// in which they were first kept.
TEST(StoredJson, AStateSentAgainInOneSynchronisationIsStoredOnce) {
    KeptStates kept({R"({"uid":"s","definitions":[]})"});
    QList<Value> states;
    for (int number = 0; number < 50; ++number)
        states.append(Value::record({{"uid", number % 2 ? "s" : "a"}, {"definitions", Value::list()}}));
    const qint64 before = kept.database().rowsChanged();
    const Value sent = Value::list();
    for (const Value& state : states)
        sent.append(state);
    EXPECT_EQ(kept.answer("ugc.sync", {{"states", sent}})["states"].size(), 2);
    EXPECT_EQ(kept.database().rowsChanged() - before, 3);
}

// A read that chooses states by their category chooses from the stored categories of every kind as it compares
// values, while it makes no values of a stored list or record, which can only equal itself: choosing by category among
// states whose category is a record of 200,000 empty lists holds a few copies of its text in turn, where reading it
// into values would hold some fifty times its size.
TEST(StoredJson, AReadChoosesByTheStoredCategoriesOfEveryKind) {
    const qint64 instant = 1'767'261'600'000;
    const QByteArray date = toJson(Value(QDateTime::fromMSecsSinceEpoch(instant)), nullptr, Spelling::Exact);
    const QByteArray large = "{\"x\":[" + QByteArray("[],").repeated(199'999) + "[]]}";
    const QList<QByteArray> categories{R"("x")", R"("1")", "1",  "true",     R"({"x":1})", R"(["x"])",
                                       "null",   "",       date, R"("1.0")", large};
    QList<QByteArray> records;
    for (qsizetype index = 0; index < categories.size(); ++index) {
        const QByteArray uid = "\"s" + QByteArray::number(index) + "\"";
        records.append(categories[index].isEmpty() ? "{\"uid\":" + uid + "}"
                                                   : "{\"uid\":" + uid + ",\"category\":" + categories[index] + "}");
    }
    KeptStates kept(records);
    // The categories asked for, and the states chosen by their places among those above.
    const std::pair<Value, QList<int>> cases[] = {
        {Value::list({"x"}), {0}},
        {Value::list({"1"}), {1, 2, 3}},
        {Value::list({1}), {1, 2, 3, 9}},
        {Value::list({true}), {1, 2, 3, 9}},
        {Value::list({nullptr}), {6, 7}},
        {Value::list({Value(QDateTime::fromMSecsSinceEpoch(instant, QTimeZone::utc()))}), {8}},
        {Value::list({Value::record({{"x", 1}}), Value::list({"x"})}), {}},
        {Value::list(), {}},
        {Value(), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    gateway::Budget budget(qint64(1) << 40, nullptr);
    gateway::Account account(budget);
    for (const auto& [wanted, chosen] : cases) {
        SCOPED_TRACE(toJson(wanted, nullptr, Spelling::Exact).toStdString());
        account.takePeak();
        const Value states = kept.answer("ugc.get", {{"categories", wanted}}, &account)["states"];
        if (!chosen.contains(10)) {
            EXPECT_LT(account.takePeak(), 16 * large.size());
        }
        QList<int> places;
        for (const Value& state : states.items())
            places.append(state["uid"].toText().mid(1).toInt());
        EXPECT_EQ(places, chosen);
    }
}

// A stored member as a choice read it whole: a list or a record as an empty one, anything else as JSON read exactly.
Value readWhole(const QByteArray& json) {
    if (json.isNull())
        return Value();
    if (json.startsWith('[') || json.startsWith('{'))
        return json.startsWith('[') ? Value::list() : Value::record();
    return parseJson(json, nullptr, Spelling::Exact);
}

// A choice by category, by game or by a definition's uid reads only as much of each stored member as tells whether it
// can be among the values asked for, and chooses what reading each member whole chooses: members short and long,
// spelled as this gateway, an earlier one or another tool spells them, against texts, numbers, truths, dates, nothing
// and lists.
TEST(StoredJson, AChoiceReadsStoredMembersAsFarAsTellsAndChoosesAsReadingThemWhole) {
    const qint64 instant = 1'767'261'600'000;
    const QByteArray date = toJson(Value(QDateTime::fromMSecsSinceEpoch(instant)), nullptr, Spelling::Exact);
    const auto text = [](const QByteArray& inside) { return '"' + inside + '"'; };
    const QByteArray xs = QByteArray("x").repeated(3000);
    const QList<QByteArray> members{
        {},
        text("x"),
        text("\\u0078"),
        text("1"),
        text(" 1 "),
        "1",
        "1.0",
        "1e0",
        "-0",
        "true",
        "false",
        "null",
        date,
        text("2026-01-01T10:00:00.000Z"),
        text("é"),
        text("\\u00E9"),
        text("😀"),
        text("\\ud83d\\ude00"),
        text("\\uD83D\\uDE00"),
        R"({"x":1})",
        R"(["x"])",
        text(xs),
        text(xs.first(600)),
        text(QByteArray("\\u0078").repeated(600)),
        text(QByteArray("\\/\\\"\\\\\\b\\f\\n\\r\\t").repeated(300)),
        text(QByteArray(" ").repeated(3000) + "1"),
        text(QByteArray("\\u0020").repeated(600) + "1"),
        text(QByteArray("\\u2028").repeated(600) + "1"),
        text(QByteArray("\u3000").repeated(1000) + "1"),
        text("1" + QByteArray(" ").repeated(3000)),
        text(QByteArray("0").repeated(3000) + "1"),
        text("1." + QByteArray("0").repeated(3000)),
        text("-1e-" + QByteArray("0").repeated(3000) + "0"),
        text("0x" + QByteArray("0").repeated(3000) + "1"),
        text("0X" + QByteArray("0").repeated(3000) + "F"),
        text("Infinity" + QByteArray(" ").repeated(3000)),
        text(QByteArray("1,").repeated(1500)),
        text(QByteArray("1").repeated(400)),
        text(QByteArray("😀").repeated(1000)),
        text(QByteArray("\\ud83d\\ude00").repeated(300)),
        text(QByteArray("\\u0000").repeated(600)),
        "1." + QByteArray("0").repeated(3000),
        "-" + QByteArray("9").repeated(300),
    };
    QList<QByteArray> records;
    QByteArray definitions = "[";
    for (qsizetype index = 0; index < members.size(); ++index) {
        const QByteArray uid = "\"s" + QByteArray::number(index) + "\"";
        const QByteArray& member = members[index];
        records.append(member.isNull()
                           ? "{\"uid\":" + uid + "}"
                           : "{\"uid\":" + uid + ",\"category\":" + member + ",\"element_id\":" + member + "}");
        definitions += (index ? "," : "") +
                       (member.isNull() ? "{\"hash\":" + uid + "}" : "{\"uid\":" + member + ",\"hash\":" + uid + "}");
    }
    records.append("{\"uid\":\"definitions\",\"definitions\":" + definitions + "]}");
    KeptStates kept(records);
    // What this gateway writes, too.
    const QList<Value> saved{QString(3000, 'x'), QString(1000, QChar(0x2028)) + "1", QString(1000, '0') + "1",
                             QString::fromUtf8(QByteArray("\xF0\x9F\x98\x80").repeated(1000))};
    QList<QByteArray> chosenFrom = members;
    for (qsizetype index = 0; index < saved.size(); ++index) {
        const QString uid = "s" + QString::number(members.size() + index);
        // Saved first with another category, so that the start kept is the one saved again.
        kept.answer("ugc.saveState", {{"uid", uid}, {"category", "first"}, {"element_id", "first"}});
        kept.answer("ugc.saveState", {{"uid", uid}, {"category", saved[index]}, {"element_id", saved[index]}});
        chosenFrom.append(toJson(saved[index], nullptr, Spelling::Exact));
    }
    const QList<Value> choices{
        "x",
        "1",
        1,
        0,
        true,
        false,
        Value(INFINITY),
        nullptr,
        Value(QDateTime::fromMSecsSinceEpoch(instant, QTimeZone::utc())),
        "2026-01-01T10:00:00.000Z",
        QString(3000, 'x'),
        QString(600, 'x'),
        QString(599, 'x'),
        QString(40, 'x'),
        QString::fromUtf8(QByteArray("\xF0\x9F\x98\x80").repeated(1000)),
        QString::fromUtf8(QByteArray("\xF0\x9F\x98\x80").repeated(300)),
        QString(1000, QChar(0x2028)) + "1",
        Value::list(),
    };
    for (const Value& choice : choices) {
        SCOPED_TRACE(toJson(choice).left(80).toStdString());
        const Value wanted = Value::list({choice});
        QList<int> expected;
        for (qsizetype index = 0; index < chosenFrom.size(); ++index) {
            if (gateway::isWanted(readWhole(chosenFrom[index]), wanted))
                expected.append(int(index));
        }
        const auto places = [](const Value& states) {
            QList<int> found;
            for (const Value& state : states.items()) {
                if (state["uid"] != "definitions")
                    found.append(state["uid"].toText().mid(1).toInt());
            }
            return found;
        };
        EXPECT_EQ(places(kept.answer("ugc.get", {{"categories", wanted}})["states"]), expected) << "by category";
        // A game of nothing chooses every state.
        if (!choice.isNothing()) {
            EXPECT_EQ(places(kept.answer("ugc.get", {{"element_id", choice}})["states"]), expected) << "by game";
        }
        // The definitions stand in the members' order, the member that is absent first. A definition is saved by a
        // text of at most 1,024 characters.
        if (!choice.isText() || choice.toText().size() > 1024)
            continue;
        const QString marker = toJson(choice, nullptr, Spelling::Exact).toHex();
        kept.answer("ugc.saveStateDefinition", {{"uid", choice}, {"type", "t"}, {"data", marker}, {"class_name", "c"}});
        const Value state = kept.answer("ugc.get", {{"categories", Value()}})["states"].at(int(members.size()));
        QList<int> changed;
        const QList<Value> stored = state["definitions"].items();
        for (qsizetype index = 0; index < stored.size(); ++index) {
            if (stored[index]["data"] == marker)
                changed.append(int(index));
        }
        expected.removeIf([&](int index) { return index >= members.size(); });
        EXPECT_EQ(changed, expected) << "by a definition's uid";
    }
}

// Choosing among states whose category is a long text holds little more than what is asked for, however long the texts.
TEST(StoredJson, AChoiceAmongLongTextsHoldsNoneOfThem) {
    const QByteArray xs = QByteArray("x").repeated(1 << 20);
    QList<QByteArray> records;
    for (int index = 0; index < 4; ++index) {
        records.append("{\"uid\":\"s" + QByteArray::number(index) + "\",\"category\":\"" + xs + "\",\"element_id\":\"" +
                       xs + "\"}");
    }
    KeptStates kept(records);
    gateway::Budget budget(qint64(1) << 40, nullptr);
    gateway::Account account(budget);
    for (const auto& wanted : {Value::list({"x"}), Value::list({1, true, nullptr, QString(1000, 'x')})}) {
        SCOPED_TRACE(toJson(wanted, nullptr, Spelling::Exact).left(80).toStdString());
        account.takePeak();
        EXPECT_EQ(kept.answer("ugc.get", {{"categories", wanted}}, &account)["states"].size(), 0);
        EXPECT_EQ(kept.answer("ugc.get", {{"element_id", wanted.at(0)}}, &account)["states"].size(), 0);
        EXPECT_LT(account.takePeak(), xs.size() / 8);
    }
}

// Refuses, as the gateway's budget would, once the request holds more than so much.
class CeilingMeter final : public Meter {
public:
    CeilingMeter(const gateway::Account& account, qint64 most) : _account(account), _most(most) {}

    void check(qint64 coming) override {
        if (_account.held() + coming > _most)
            throw gateway::OverBudget(true);
    }

private:
    const gateway::Account& _account;
    const qint64 _most;
};

// Stored data is read back into values value by value, each a moment for the meter: of 300,000 values, some 56 MiB
// once read, a read refused at 8 MiB holds little more.
TEST(StoredJson, ReadingStoredDataBackStopsWhereTheMeterSays) {
    const QTemporaryDir folder;
    gateway::Database database(folder.filePath("gateway.sqlite"));
    const gateway::Catalogue catalogue;
    QByteArray stored = "{\"lists\":[";
    for (int list = 0; list < 300'000; ++list)
        stored += "[],";
    stored.back() = ']';
    stored += '}';
    database.run("INSERT INTO account (email, token, salt, iterations, digest, metadata) "
                 "VALUES ('ann@example.org', 'ann', '', 0, '', ?)",
                 {QString::fromLatin1(stored)});
    const gateway::Call call{
        .database = database,
        .catalogue = catalogue,
        .parameters = Value::record({{"application_key", catalogue.applicationKey()}, {"access_token", "ann"}})};
    gateway::Handled read = gateway::familyOperations()["account.retrieveData"](call);

    gateway::Budget budget(qint64(1) << 40, nullptr);
    gateway::Account account(budget);
    constexpr qint64 MOST = 8 << 20;
    CeilingMeter meter(account, MOST);
    bool refused = false;
    {
        const gateway::Charging charging(&account);
        account.takePeak();
        try {
            read.afterTurn(read.data, &meter);
        } catch (const gateway::OverBudget&) {
            refused = true;
        }
    }
    EXPECT_TRUE(refused);
    EXPECT_LT(account.takePeak(), MOST + (1 << 20));
}

}  // namespace
}  // namespace tidewheel
