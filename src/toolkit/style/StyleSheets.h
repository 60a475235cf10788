#pragma once

// The style sheets in force, and the skins that they may name.
//
//     global        { fontSize: 16; }             /* what everything falls back on */
//     Button        { skin: ButtonSkin; }         /* a kind of control */
//     .danger       { tintColor: #D64545; }       /* a style name */
//     Button.danger { color: #FFFFFF; }           /* both */
//
// The strongest rule is that of the last style name, then of the earlier ones, then of the most derived kind. Of two
// rules with the same selector, the one loaded later wins.

#include "core/core/Object.h"
#include "toolkit/style/Style.h"

#include <QHash>
#include <QStringList>

namespace tidewheel::toolkit {

class Skin;

using SkinFactory = std::function<Ref<Skin>()>;
using StyleRules = QHash<QString, StyleValue>;

class StyleSheets {
public:
    // Starts with the toolkit's standard look.
    static StyleSheets& instance();
    StyleSheets();

    // Both throw an Error that says what is wrong, and restyle the components that exist.
    void load(const QString& applicationPath);
    void add(const QString& sheet);

    template <class SkinClass>
    void registerSkin(const QString& name) {
        _skins[name] = [] { return make<SkinClass>(); };
    }
    // Throws for a name that was never registered.
    Ref<Skin> createSkin(const QString& name) const;

    // Everything that the sheets say about a component of these kinds (the base first) and style names.
    StyleRules rulesFor(const QStringList& kinds, const QStringList& styleNames) const;
    StyleValue global(const QString& name) const;
    // Changes whenever a sheet is added.
    int revision() const { return _revision; }

private:
    void parse(QString sheet);

    QHash<QString, StyleRules> _rules;
    QHash<QString, SkinFactory> _skins;
    int _revision = 0;
};

}  // namespace tidewheel::toolkit
