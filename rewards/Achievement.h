#pragma once
// One achievement as the panel lists it: the key play code reports under, the
// texts and icons of its row, the points it shows and the progress it needs.
// `Earned` and `currentProgress` are kept for the content but read by nothing.
#include <string>

#include "host/core/Assets.h"
#include "host/core/Reflection.h"

namespace game {

struct Achievement {
    std::string Key;
    std::string Name;
    std::string Description;
    host::AssetRef<host::Sprite> IconIncomplete;
    host::AssetRef<host::Sprite> IconComplete;
    int RewardPoints = 0;
    float TargetProgress = 0;
    bool Earned = false;
    float currentProgress = 0;

    static void describe(host::RecordInfo<Achievement>& r) {
        r.field("Key", &Achievement::Key)
            .field("Name", &Achievement::Name)
            .field("Description", &Achievement::Description)
            .field("IconIncomplete", &Achievement::IconIncomplete)
            .field("IconComplete", &Achievement::IconComplete)
            .field("RewardPoints", &Achievement::RewardPoints)
            .field("TargetProgress", &Achievement::TargetProgress)
            .field("Earned", &Achievement::Earned)
            .field("currentProgress", &Achievement::currentProgress);
    }
};

}  // namespace game
