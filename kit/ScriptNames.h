#pragma once
// The scripts and methods that game scripts reach by name, not by type: a
// character calling a room script, a room asking whether an object is a
// character, the loading screen counting ads. Each such call names its target
// here, so that renaming a script or a method means changing one line and a
// reader finds every call of this kind in one place.
#include <string_view>

namespace game {

// A method of a script reached by class name (through host::callMethod).
struct ScriptCall {
    std::string_view script;
    std::string_view method;
};

namespace names {

// Scripts looked up by class name.
inline constexpr std::string_view BedRoomScene = "BedRoomScene";
inline constexpr std::string_view CoffeeCups_WaterGlass = "CoffeeCups_WaterGlass";
inline constexpr std::string_view PlayerController = "PlayerController";
inline constexpr std::string_view PlayerSittingController = "PlayerSittingController";
inline constexpr std::string_view ads_sequence = "ads_sequence";
inline constexpr std::string_view ShowCrossPromotion_QZ = "ShowCrossPromotion_QZ";

}  // namespace names

namespace calls {

// A character in a bedroom bed shows the sleeping sheet; an empty bed the normal one.
inline constexpr ScriptCall SleepingBedSheet{names::BedRoomScene, "SleepingBedSheet"};
inline constexpr ScriptCall NormalBedSheet{names::BedRoomScene, "NormalBedSheet"};
// A cup or glass a character drank from shows its drunk picture (argument 2).
inline constexpr ScriptCall CupDrunk{names::CoffeeCups_WaterGlass, "ChangeSprite"};
// The loading screen counts one more ad opportunity.
inline constexpr ScriptCall CountAd{names::ads_sequence, "checking_counter"};
// The developer panel shows the scene's cross promotion (the ad layer does not link the promotion's).
inline constexpr ScriptCall ShowCrossPromo{names::ShowCrossPromotion_QZ, "ShowCrossPromo"};

}  // namespace calls

}  // namespace game
