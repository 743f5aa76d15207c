/*
 * Changes a character's dress and leaves the old one behind as a folded item. A dress item arrives
 * by object; its name is looked up in the table for boys or girls, which gives an index into the
 * dress pictures. The name of the dress being worn is stored first, because the folded copy is
 * chosen by it and named after it. The copy goes to the drag-and-drop item layer, where it can be
 * picked up.
 */
#include "characters/PlayerDressController.h"

#include <filesystem>
#include <string_view>

#include "characters/DragAndDropOrlo.h"
#include "characters/PlayerSittingController.h"
#include "host/ui/Image.h"
#include "kit/ScriptKit.h"

namespace game {

namespace {

struct DressChange {
    std::string_view item;
    int standing;
    int sitting = -1;  // girls: the sitting dress of the item; boys: follows the standing one
};

// For boys the sitting index is derived from the standing one: "Dress3" gives standing 3 and
// sitting 2.
constexpr DressChange kBoyDresses[] = {{"Dress1", 0}, {"BoyDress", 0}, {"Dress2", 2}, {"Dress3", 3}, {"Dress4", 4}};
// For girls both indexes are listed, since they follow no common step: "Dress5" is standing 10 and
// sitting 8.
constexpr DressChange kGirlDresses[] = {{"Dress5", 10, 8}, {"Dress6", 9, 6},   {"Dress7", 8, 7},  {"Dress8", 7, 4},
                                        {"Dress9", 6, 5},  {"Dress10", 13, 2}, {"Dress11", 12, 3}};

template <std::size_t N>
const DressChange* changeFor(const DressChange (&table)[N], std::string_view item) {
    // Exact match on the item's name; null tells the caller to leave the clothes as they are.
    for (const DressChange& d : table)
        if (d.item == item) return &d;
    return nullptr;
}

// A sprite is named after its picture file: "art/dress/Dress3.png" is "Dress3".
std::string spriteName(const host::AssetRef<host::Sprite>& sprite) {
    // A missing sprite gives an empty name, which matches no folded dress.
    return sprite ? std::filesystem::path(sprite->path).stem().string() : std::string();
}

// "Dress1" to "Dress11" are folded dresses 0 to 10; -1 for any other name.
int foldedIndexOf(std::string_view name) {
    // "Dress1" gives 0 and "Dress11" gives 10.
    for (int n = 1; n <= 11; ++n)
        if (name == "Dress" + std::to_string(n)) return n - 1;
    return -1;
}

}  // namespace

void PlayerDressController::onStart() { _tempSitting.reset(object().get<PlayerSittingController>()); }

void PlayerDressController::ChangeDress(host::Object* other) {
    host::Object& item = need(other, "dress item");
    // Must be read before the sprite is replaced; afterwards it would name the new dress, and the
    // wrong one would be folded.
    wearingDressName = spriteName(need(standDress, "standDress").sprite);
    const std::string& me = object().tag;
    if (me == "Boy" && item.tag == "BoyDress") {
        if (const DressChange* d = changeFor(kBoyDresses, item.name)) ChangeDress(d->standing);
    } else if (me == "Girl" && item.tag == "GirlDress") {
        // The standing change runs first, then the sitting picture is set, since ChangeDress(int)
        // leaves a girl's sitting sprite alone.
        if (const DressChange* d = changeFor(kGirlDresses, item.name)) {
            ChangeDress(d->standing);
            showSitting(d->sitting);
        }
    }
    item.setActive(false);  // a dress let go on a character is always used up
    // The contact that made the character ready has been used, so another release needs a new one.
    changeMyDress = false;
}

void PlayerDressController::ChangeDress(int dressIndex) {
    // Looked up first: a dress that cannot be shown is not taken off either.
    const host::AssetRef<host::Sprite>& standing = entry(dressCollection, dressIndex, "dressCollection");
    // Both images are found before the folded copy is made, so a missing one leaves no stray copy
    // in the room.
    host::Image& stand = need(standDress, "standDress");
    host::Image& sit = need(SitDress, "SitDress");
    // Relies on wearingDressName, which the overload taking an item fills in; a direct caller has
    // to see that it names the dress being taken off.
    GenerateFoldingDress();
    stand.sprite = standing;
    if (object().tag != "Girl") {
        // One less than the standing index, but not below 0: index 4 gives 3, while 0 and 1 both
        // give 0.
        int sitIndex = dressIndex > 0 ? dressIndex - 1 : 0;
        engine().log.info("Sit Dress Index : " + std::to_string(sitIndex));
        sit.sprite = entry(sitDressCollection, sitIndex, "sitDressCollection");
    }
    // A girl's sitting dress is chosen by the dress item, which shows and
    // sizes it afterwards.
    sit.setNativeSize();
}

// Resizes after the change of sprite, because the earlier resize in ChangeDress(int) was for the
// previous picture.
void PlayerDressController::showSitting(int sitIndex) {
    host::Image& sit = need(SitDress, "SitDress");
    sit.sprite = entry(sitDressCollection, sitIndex, "sitDressCollection");
    sit.setNativeSize();
}

void PlayerDressController::GenerateFoldingDress() {
    // A name without a folded form is logged and leaves dressNumber at its earlier value, which
    // then picks the template.
    int folded = foldedIndexOf(wearingDressName);
    if (folded < 0)
        engine().log.info("DressNotMatched");
    else
        dressNumber = folded;

    host::Object& layer =
        need(need(DragAndDropOrlo::Instance(), "DragAndDropOrlo.Instance").ItemParent, "DragAndDropOrlo.ItemParent");
    const host::Object& folding =
        need(entry(foldingDressTemplates, dressNumber, "foldingDressTemplates"), "folded dress template");
    // Made under the standing dress so that local position 0 puts it exactly there; the move to
    // the layer then keeps that world position.
    host::Object* copy = engine().instantiate(folding, &need(standDress, "standDress").object());
    _tempDress.reset(copy);
    // The item tables are searched by this name, so a folded "Dress3" can be recognised when it is
    // put on again.
    copy->name = wearingDressName;
    copy->localPosition = {0, 0, 0};
    copy->setParent(&layer, true);  // lies in front of the character, ready to be carried
}

void PlayerDressController::describe(host::ClassInfo<PlayerDressController>& c) {
    // ChangeDress is overloaded, so the cast is needed to pick the version taking an index.
    c.field("standDress", &PlayerDressController::standDress)
        .field("SitDress", &PlayerDressController::SitDress)
        .field("dressCollection", &PlayerDressController::dressCollection)
        .field("sitDressCollection", &PlayerDressController::sitDressCollection)
        .field("foldingDressTemplates", &PlayerDressController::foldingDressTemplates)
        .field("wearingDressName", &PlayerDressController::wearingDressName)
        .field("foldingDressName", &PlayerDressController::foldingDressName)
        .field("changeMyDress", &PlayerDressController::changeMyDress)
        .field("_tempSitting", &PlayerDressController::_tempSitting)
        .field("dressNumber", &PlayerDressController::dressNumber)
        .field("_tempDress", &PlayerDressController::_tempDress)
        .method("ChangeDress", static_cast<void (PlayerDressController::*)(int)>(&PlayerDressController::ChangeDress))
        .method("GenerateFoldingDress", &PlayerDressController::GenerateFoldingDress);
}

}  // namespace game
