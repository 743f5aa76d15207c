#pragma once
// Dress-up of a character tagged "Boy" or "Girl": a matching dress item let go
// on the character changes the dress of both poses, and the dress taken off
// drops out folded in front of the character as a new draggable item.
//
// The standing dress sprites carry the names "Dress1" to "Dress11"; the name
// of the one worn picks the folded item that drops out.
#include <string>
#include <vector>

#include "host/core/Assets.h"
#include "host/routine/Script.h"

namespace host {
class Image;
}  // namespace host

namespace game {

class PlayerSittingController;

class PlayerDressController : public host::Script {
public:
    host::Ref<host::Image> standDress, SitDress;                   // the dress of each pose
    std::vector<host::AssetRef<host::Sprite>> dressCollection;     // standing faces, 0 to 13
    std::vector<host::AssetRef<host::Sprite>> sitDressCollection;  // sitting faces, 0 to 8
    std::vector<host::Ref<host::Object>> foldingDressTemplates;    // folded "Dress1" to "Dress11"
    std::string wearingDressName;                     // the standing dress sprite worn when a change starts
    std::string foldingDressName;                     // set by the scene; unused
    bool changeMyDress = false;                       // a matching dress item is touching the character
    host::Ref<PlayerSittingController> _tempSitting;  // taken at start
    int dressNumber = 0;                              // the folded dress to drop; keeps its last value
    host::Ref<host::Object> _tempDress;               // the folded dress last dropped

    void onStart() override;

    // Puts on the dress item `other`; the item is used up whatever its name.
    void ChangeDress(host::Object* other);
    // Drops the worn dress folded and shows dressCollection[dressIndex]
    // standing (and, unless a girl, the matching sitting dress).
    void ChangeDress(int dressIndex);
    void GenerateFoldingDress();

    static void describe(host::ClassInfo<PlayerDressController>& c);

private:
    void showSitting(int sitIndex);
};

}  // namespace game
