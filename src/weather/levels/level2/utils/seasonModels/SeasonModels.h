#pragma once

// What fits each season and what does not: one model for a child's clothes, one for the garden.

#include "weather/levels/level2/utils/models/CharacterModel.h"

namespace tidewheel::games::zumi::weather {

class SeasonClothesModel : public CharacterModel {
protected:
    // The answers are also the decoys. Neither they nor the tolerated clothes are ever wrong items.
    SeasonClothesModel(const QStringList& answers, const QStringList& tolerated);
};

class SeasonObjectsModel : public BgObjectModel {
protected:
    struct Table {
        QStringList smallAnswers;  // one of them is drawn
        QStringList bigAnswers;
        QStringList decoys;
        QStringList tolerated;  // like the answers, never wrong items
    };

    explicit SeasonObjectsModel(const Table& table);
};

struct SpringModel : SeasonClothesModel {
    SpringModel();
};

struct SummerModel : SeasonClothesModel {
    SummerModel();
};

struct FallModel : SeasonClothesModel {
    FallModel();
};

struct WinterModel : SeasonClothesModel {
    WinterModel();
};

struct ObjSpringModel : SeasonObjectsModel {
    ObjSpringModel();
};

struct ObjSummerModel : SeasonObjectsModel {
    ObjSummerModel();
};

struct ObjFallModel : SeasonObjectsModel {
    ObjFallModel();
};

struct ObjWinterModel : SeasonObjectsModel {
    ObjWinterModel();
};

}  // namespace tidewheel::games::zumi::weather
