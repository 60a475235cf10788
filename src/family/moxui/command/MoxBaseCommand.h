#pragma once

// The base of every command. A subclass works in internalExecute(), waits with listenTo(), and ends with finished().
// It names its id `ID` and its result class `Result`.

#include "core/core/Log.h"
#include "family/moxui/command/IMoxExecutable.h"

namespace tidewheel::platform::sdk {
class SDKContext;
class SDKExceptionEvent;
class SDKPlatformService;
}  // namespace tidewheel::platform::sdk

namespace tidewheel::moxui {

class MoxBaseCommand : public IMoxExecutable {
public:
    void execute(IMoxExecutableParameters parameters = {}) final;
    // Abandons a pending command, which then sends no event. Safe on one that never ran.
    void dispose() final;
    const QString& id() const final { return _id; }
    QString toString() const { return "[MoxCommand : " + _id + "]"; }

protected:
    static constexpr Logger logger{"MoxBaseCommand"};

    explicit MoxBaseCommand(QString id) : _id(std::move(id)) {}

    virtual void internalExecute() = 0;
    // Releases what listenTo() does not.
    virtual void internalDispose() {}
    // Disposes the command, then announces the result. Only the first call counts.
    void finished(IMoxExecutableResult result);
    bool isPending() const { return _keepAlive.isHeld(); }

    // Has a lambda listen until the command ends.
    template <class Function>
    void listenTo(EventDispatcher* source, const QString& type, Function function) {
        source->addEventListener(type, this, std::move(function));
        _sources.emplace_back(source);
    }

    // Null when the command was given no parameters of that class. They are dropped when it ends.
    template <class Parameters>
    const Parameters* findParameters() const {
        return std::any_cast<Parameters>(&_parameters);
    }

    // A copy, for a command that cannot run without them.
    template <class Parameters>
    Parameters parameters() const {
        if (const auto* given = findParameters<Parameters>())
            return *given;
        throw std::logic_error(toString().toStdString() + " was executed without its parameters");
    }

    static platform::sdk::SDKContext* getSDKContext();
    static Ref<platform::sdk::SDKPlatformService> getSDKService();
    // Asks for a pop-up with the parents' text of that key, or with the key itself when there is no such text.
    static void showErrorMessage(const QString& key);
    // Tells the parent that there is no connection, or what the gateway refused.
    static void reportFailure(const platform::sdk::SDKExceptionEvent& exception);

private:
    QString _id;
    IMoxExecutableParameters _parameters;
    std::vector<Ref<EventDispatcher>> _sources;
    KeepAlive _keepAlive;
};

}  // namespace tidewheel::moxui
