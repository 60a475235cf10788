/*
 * Lets a test take the place of the URL opener and of native extensions. `install` registers an
 * object with `World` and returns that same object, so what a test sets on it is what the code
 * under test meets. An extension has to be added under its id before its context is asked for.
 */
#pragma once

// Stand-ins for the outside world that remember what they were asked.

#include "core/system/NativeExtensions.h"
#include "core/system/UrlOpener.h"

#include <QHash>

namespace tidewheel {

// Makes a stand-in the world's provider of `Interface`.
template <class Interface, class StandIn, class... Arguments>
Ref<StandIn> install(Arguments&&... arguments) {
    const auto standIn = make<StandIn>(std::forward<Arguments>(arguments)...);
    World::set<Interface>(standIn);
    return standIn;
}

class FakeUrlOpener : public UrlOpener {
public:
    void open(const QString& address) override { opened.append(address); }
    bool canOpen(const QString& address) const override {
        // The text before the first colon is the scheme: "tel:123" is looked up as "tel".
        return installedSchemes.contains(address.section(':', 0, 0));
    }

    QStringList opened;
    QStringList installedSchemes;
};

class FakeExtension : public ExtensionContext {
public:
    Value call(const QString& function, const QList<Value>& arguments) override {
        calls.append(function + '(' + Value::listOf(arguments).toText() + ')');
        // A function without an answer gives a default `Value`, but its call is noted all the
        // same.
        return answers.value(function);
    }

    void dispose() override { disposed = true; }
    void sendStatus(const QString& code, const QString& level = {}) { dispatchEvent(StatusEvent(code, level)); }

    QStringList calls;  // such as "show(Default,true)"
    QHash<QString, Value> answers;
    bool disposed = false;
};

class FakeExtensions : public NativeExtensions {
public:
    // Adding an id again replaces its context; a reference handed out earlier keeps the old one.
    Ref<FakeExtension> add(const QString& extensionId) { return _contexts[extensionId] = make<FakeExtension>(); }
    Ref<ExtensionContext> createContext(const QString& extensionId) override { return _contexts.value(extensionId); }

private:
    QHash<QString, Ref<FakeExtension>> _contexts;
};

}  // namespace tidewheel
