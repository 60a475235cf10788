#pragma once

// A choice of picture for a child.

#include "core/core/Object.h"

#include <QString>

namespace tidewheel::moxui {

class IAvatarData : public virtual Object {
public:
    // Where the picture is loaded from.
    virtual QString avatarPath() const = 0;
    // The picture's file name, which is what the platform stores.
    virtual QString avatarKey() const = 0;
};

class AvatarData : public IAvatarData {
public:
    AvatarData(QString key, QString path) : _key(std::move(key)), _path(std::move(path)) {}

    QString avatarPath() const override { return _path; }
    QString avatarKey() const override { return _key; }

private:
    QString _key;
    QString _path;
};

}  // namespace tidewheel::moxui
