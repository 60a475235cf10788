/*
 * Carries a size and a base path by value, and applies the default path on reading instead of on
 * storing.
 */
#pragma once

// The display that a platform context serves.

#include <QString>

namespace tidewheel::platform::sdk {

class SDKContextParameters {
public:
    static constexpr auto DEFAULT_BASE_PATH = "./";

    SDKContextParameters() = default;
    SDKContextParameters(int width, int height, QString basepath = {})
        : _width(width), _height(height), _basepath(std::move(basepath)) {}

    int width() const { return _width; }
    int height() const { return _height; }
    // A path never given and one set to empty both read as the default.
    QString basepath() const { return _basepath.isEmpty() ? DEFAULT_BASE_PATH : _basepath; }
    void setBasepath(QString basepath) { _basepath = std::move(basepath); }
    // Reads through basepath(), so an empty path becomes a stored "./" in the copy.
    SDKContextParameters clone() const { return {_width, _height, basepath()}; }

private:
    int _width = 0;
    int _height = 0;
    QString _basepath;
};

using ISDKContextParameters = SDKContextParameters;

}  // namespace tidewheel::platform::sdk
