/*
 * Keeps style declarations by selector and skin factories by name. A sheet passes from load
 * through add to parse, which cuts it into rules and merges them into the table; add then raises
 * the revision and has the top level restyle. Lookups read the table afresh at each call, so they
 * reflect whatever has been parsed by then. The standard look goes through the same parser first,
 * so later sheets override it declaration by declaration.
 */
#include "toolkit/style/StyleSheets.h"

#include "core/core/Error.h"
#include "core/io/Files.h"
#include "toolkit/Application.h"
#include "toolkit/Skin.h"

#include <QRegularExpression>

namespace tidewheel::toolkit {
namespace {

constexpr auto STANDARD_LOOK = R"(
    global {
        fontFamily: Quicksand; fontSize: 16; color: #2B3A55; tintColor: #0073BD; accentColor: #0081D4;
        symbolColor: #0081D4; selectionColor: #D5EAFA; promptColor: #667790; contentBackgroundColor: #FFFFFF; gap: 8;
    }
    Button { color: #FFFFFF; fontWeight: bold; textAlign: center; }
    BarButton { color: unset; }
    ButtonBar { color: #FFFFFF; }
    CheckBox { color: #2B3A55; fontWeight: normal; textAlign: left; }
    TextInput { color: #2B3A55; fontWeight: normal; textAlign: left; }
    TextArea { padding: 12; backgroundColor: #FFFFFF; borderColor: #8CA3BA; cornerRadius: 8; }
    LabelRenderer { minHeight: 44; padding: 8; paddingLeft: 16; paddingRight: 16; }
    SpinnerRow { minHeight: 40; paddingLeft: 12; paddingRight: 12; textAlign: center; verticalAlign: middle; }
    PopUpContainer, View { backgroundColor: #FFFFFF; }
    ViewNavigator, TabbedViewNavigator, SplitViewNavigator { gap: 0; }
    ViewBar { backgroundColor: #E2F1FC; padding: 8; fontWeight: bold; }
    Callout { backgroundColor: #FFFFFF; contentBackgroundAppearance: none; }
)";

StyleRules parseDeclarations(const QString& block) {
    StyleRules rules;
    for (const QString& declaration : block.split(';')) {
        if (declaration.trimmed().isEmpty())
            continue;
        const QString name = declaration.section(':', 0, 0).trimmed();
        const QString value = declaration.section(':', 1).trimmed();
        // A second colon betrays a missing semicolon: in "color: #FFFFFF gap: 8" the value would
        // be "#FFFFFF gap: 8".
        if (name.isEmpty() || value.isEmpty() || value.contains(':'))
            throw Error("not a style declaration: " + declaration.simplified());
        // An unset value is stored as well, so that it can displace a weaker rule's value in
        // rulesFor.
        rules[name] = StyleValue::parse(value);
    }
    return rules;
}

}  // namespace

StyleSheets& StyleSheets::instance() {
    static Immortal<StyleSheets> sheets;
    return *sheets;
}

StyleSheets::StyleSheets() {
    // Parses without add, so the standard look counts as revision 0 and restyles nothing.
    parse(STANDARD_LOOK);
}

void StyleSheets::load(const QString& applicationPath) {
    const auto sheet = Files::read(Files::applicationPath(applicationPath));
    if (!sheet)
        throw Error(applicationPath + ": cannot read the style sheet");
    try {
        add(QString::fromUtf8(*sheet));
    } catch (const Error& error) {
        throw Error(applicationPath + ": " + error.message());
    }
}

void StyleSheets::add(const QString& sheet) {
    parse(sheet);
    ++_revision;
    TopLevel::instance().restyle();
}

void StyleSheets::parse(QString sheet) {
    // Comments go first, since a brace, colon or semicolon inside one would be taken for syntax.
    sheet.remove(QRegularExpression(R"(/\*.*?\*/)", QRegularExpression::DotMatchesEverythingOption));
    QStringList blocks = sheet.split('}');
    if (const QString rest = blocks.takeLast().simplified(); !rest.isEmpty())
        throw Error("a rule is not closed: " + rest);

    for (const QString& block : blocks) {
        const QStringList parts = block.split('{');
        if (parts.size() != 2)
            throw Error("not a style rule: " + block.simplified());
        const StyleRules rules = parseDeclarations(parts[1]);
        // Merges into what the selector already has: a declaration replaces one of the same name,
        // and the others stay.
        for (const QString& selector : parts[0].split(','))
            _rules[selector.trimmed()].insert(rules);
    }
}

Ref<Skin> StyleSheets::createSkin(const QString& name) const {
    // A const lookup of a missing name gives an empty function, whose call would fail without
    // naming the skin.
    if (!_skins.contains(name))
        throw Error("no skin is called " + name);
    return _skins[name]();
}

StyleRules StyleSheets::rulesFor(const QStringList& kinds, const QStringList& styleNames) const {
    StyleRules rules;
    // Weakest first, as insert overwrites. For kinds A, B and style name x the order is A, B, .x,
    // A.x, B.x.
    for (const QString& kind : kinds)
        rules.insert(_rules.value(kind));
    for (const QString& styleName : styleNames) {
        rules.insert(_rules.value('.' + styleName));
        for (const QString& kind : kinds)
            rules.insert(_rules.value(kind + '.' + styleName));
    }
    return rules;
}

StyleValue StyleSheets::global(const QString& name) const {
    static const QString selector = "global";
    return _rules.value(selector).value(name);
}

}  // namespace tidewheel::toolkit
