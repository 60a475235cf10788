/*
 * Keeps the creation that a game edits or views, and answers questions about it. The host sets the
 * creation and the viewer mode, and the game reads them through getters that it cannot override.
 * Leaving the stage drops the creation but keeps the viewer mode. Printing, saving and sending are
 * separate interfaces, so a game can take on just those it supports.
 */
#pragma once

// The base of a game that edits or views one creation, and what such a game hands its host to print, save or send.

#include "framework/cubbyhub/SDKBase.h"
#include "stage/display/Bitmap.h"

namespace tidewheel::cubbyhub {

class SDKPrintData {
public:
    explicit SDKPrintData(Ref<DisplayObject> printable, bool printAsBitmap = true)
        : _printables{std::move(printable)}, _printAsBitmap(printAsBitmap) {}

    void add(Ref<DisplayObject> printable) { _printables.push_back(std::move(printable)); }
    const std::vector<Ref<DisplayObject>>& getPrintables() const { return _printables; }
    bool printAsBitmap() const { return _printAsBitmap; }

private:
    std::vector<Ref<DisplayObject>> _printables;
    bool _printAsBitmap;
};

struct SDKSaveData {
    Ref<BitmapData> bitmapData;
    Value customObject;
};

struct SDKSendData : SDKSaveData {};

// Virtual inheritance lets one class implement several of these interfaces and still share a
// single Object.
class ISDKPrintable : public virtual Object {
public:
    virtual SDKPrintData print() = 0;
};

class ISDKSavable : public virtual Object {
public:
    virtual SDKSaveData save() = 0;
};

class ISDKSendable : public virtual Object {
public:
    virtual SDKSendData send() = 0;
};

class AbstractSDKCreativeGame : public SDKGameBase {
public:
    QString gameType() const final { return CREATION_GAME; }
    Value getCreationObject() const final { return _currentCreation; }
    // Follows from the creation alone, so it can be true together with viewer mode.
    bool isEditingMode() const final { return !_currentCreation.isNothing(); }
    bool isViewerMode() const final { return _isViewerMode; }

    // For the host, not for game code.
    void setCurrentCreation(const Value& creation) { _currentCreation = creation; }
    void setViewerMode(bool isViewer) { _isViewerMode = isViewer; }

protected:
    void onConstructed() override {
        // The base throws if the game is not an ISDKRunnable, so such a game is not registered.
        SDKGameBase::onConstructed();
        SDKUtils::registerCreativeGame(this);
    }

    void onRemovedFromStage() final {
        SDKGameBase::onRemovedFromStage();
        _currentCreation = {};
    }

private:
    Value _currentCreation;
    bool _isViewerMode = false;
};

}  // namespace tidewheel::cubbyhub
