#pragma once

// The SDK's static access point: reports, the running game and its user data.
// A report stops nothing; the game's base passes it to the host, which logs it.

#include "core/core/EventDispatcher.h"
#include "framework/cubbyhub/SDKEvent.h"

namespace tidewheel::cubbyhub {

class AbstractSDKWorld;
class ISDKPrintable;
class ISDKSavable;
class ISDKSendable;
class SDKBase;
class SDKGameBase;

struct SDKVersion {
    static QString getVersion() { return "1.1.6"; }
    static QDateTime getReleaseDate() { return QDate(2009, 5, 22).startOfDay(); }
    static QString getRequiredPlayerVersion() { return "1.1.1"; }
};

class SDKUtils {
public:
    SDKUtils() = delete;

    static Ref<SDKGameBase> game();
    static Ref<AbstractSDKWorld> world();
    // The game, else the world.
    static Ref<SDKBase> base();

    // Goes to the log alone.
    static void trace(const QString& message);
    static void reportError(const QString& message);
    // For when the game cannot go on as planned.
    static void reportFatalError(const QString& message);

    // Put before the path of every asset.
    static QString basePath();
    // Whether the element runs without a host.
    static bool isStandalone();

    static void showPrintButton(ISDKPrintable*) { request(SDKEvent::SHOW_PRINTBUTTON); }
    static void hidePrintButton() { request(SDKEvent::HIDE_PRINTBUTTON); }
    static void showSaveButton(ISDKSavable*) { request(SDKEvent::SHOW_SAVEBUTTON); }
    static void hideSaveButton() { request(SDKEvent::HIDE_SAVEBUTTON); }
    static void showSendButton(ISDKSendable*) { request(SDKEvent::SHOW_SENDBUTTON); }
    static void hideSendButton() { request(SDKEvent::HIDE_SENDBUTTON); }

    // The live record of the running element, or of the one named. The host stores only what is changed in it.
    static Value getUserData(const QString& name = {});
    static void saveUserData(const Value& data);
    static void clearUserData();

    // For the SDK and the host, not for game code.

    // Sends the reports and the button requests.
    static EventDispatcher& getInstance();
    static void setBasePath(const QString& path);
    static void setStandalone(bool standalone);
    static bool isInstalledApplication();
    static void setInstalledApplication(bool installed);
    // Forgets the game, the world and the base path.
    static void clean();
    // Each throws Error when the element lacks the interface that its kind needs.
    static void registerLevellingGame(SDKGameBase* game);
    static void registerCreativeGame(SDKGameBase* game) { registerBasicGame(game); }
    static void registerBasicGame(SDKGameBase* game);
    static void registerWorld(AbstractSDKWorld* world);

private:
    static void request(const QString& type) { getInstance().dispatchEvent(SDKEvent(type)); }
};

}  // namespace tidewheel::cubbyhub
