/*
 * Runs five sleeping places through one table of member pointers, so beds and mats share the same
 * code. BedTrigger finds a place by name, shows its head and blanket, stores the sleeper's name
 * and lets ChangeHeadSprites pick the picture. HeadCLicked takes the place by number, undoes this
 * and passes the stored name to ActivateCharacter. The head image's enabled flag is what marks a
 * place as taken; BedTrigger does not test it, so a caller asks canTakeSleeper first, as
 * BedBoardSpot does.
 */
#include "characters/BedCollider.h"

#include "host/physics/Collider2D.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "kit/ScriptKit.h"

namespace game {

host::Ref<BedCollider> BedCollider::_instance;

// Places 1 and 2 are the beds, 3 to 5 the mats.
const BedCollider::Place BedCollider::kPlaces[5] = {
    {&BedCollider::SleepingHead, &BedCollider::SleepingCharName, nullptr, &BedCollider::Bed1, false},
    {&BedCollider::SleepingHead2, &BedCollider::SleepingCharName2, nullptr, &BedCollider::Bed2, false},
    {&BedCollider::SleepingHead3, &BedCollider::SleepingCharName3, &BedCollider::Blanket, &BedCollider::mat1, true},
    {&BedCollider::SleepingHead4, &BedCollider::SleepingCharName4, &BedCollider::Blanket2, &BedCollider::mat2, true},
    {&BedCollider::SleepingHead5, &BedCollider::SleepingCharName5, &BedCollider::Blanket3, &BedCollider::mat3, true},
};

namespace {

host::Button* buttonOf(host::BoxCollider2D* mat) { return mat ? mat->object().get<host::Button>() : nullptr; }

}  // namespace

void BedCollider::onCreate() {
    // The first board to be created stays the shared one; a later one does not replace it while
    // the reference is set.
    if (!_instance) _instance.reset(this);
}

int BedCollider::headIndex(const std::string& characterName) {
    static const char* const kBoys[] = {"BabyBoy1", "BabyBoy2", "BabyBoy3", "BabyBoy4", "BabyBoy5"};
    // The girls are listed backwards on purpose: BabyGirl4 is found at i = 1 and gives 6. Heads
    // has to be filled in this same order, or a sleeper shows another's face.
    static const char* const kGirls[] = {"BabyGirl5", "BabyGirl4", "BabyGirl3", "BabyGirl2", "BabyGirl1"};
    for (int i = 0; i < 5; ++i) {
        if (characterName == kBoys[i]) return i;
        if (characterName == kGirls[i]) return 5 + i;
    }
    return -1;
}

const BedCollider::Place* BedCollider::placeNamed(const std::string& BedNumber) {
    // Same order as kPlaces, since the index found here is used there directly.
    static const char* const kBeds[] = {"Bed1", "Bed2", "Ghada1", "Ghada2", "Ghada3"};
    for (int i = 0; i < 5; ++i)
        if (BedNumber == kBeds[i]) return &kPlaces[i];
    return nullptr;
}

bool BedCollider::canTakeSleeper(const std::string& BedNumber) const {
    const Place* p = placeNamed(BedNumber);
    if (!p) return false;
    host::Image* head = (this->*p->head).get();
    return head && !head->enabled();
}

void BedCollider::BedTrigger(const std::string& obj, const std::string& BedNumber) {
    const Place* p = placeNamed(BedNumber);
    if (!p) return;  // no such bed: no other bed's head may change
    host::Image* head = (this->*p->head).get();
    if (!head) return;  // this room has no such place
    head->setEnabled(true);
    if (p->blanket)
        if (host::Object* blanket = (this->*p->blanket).get()) blanket->setActive(true);
    // Stored before the name is matched to a picture, so a character without a head index can
    // still be woken by HeadCLicked.
    this->*p->sleeper = obj;
    // The pointer difference gives the index and 1 is added, as places count from 1: "Ghada1" is
    // kPlaces[2], so place 3.
    _bednumber = int(p - kPlaces) + 1;
    int index = headIndex(obj);
    if (index < 0) {
        engine().log.info("Character Not Matched");
        return;
    }
    ChangeHeadSprites(index, _bednumber);
}

void BedCollider::ChangeHeadSprites(int num, int Bed) {
    if (Bed < 1 || Bed > 5) return;
    const Place& p = kPlaces[Bed - 1];
    // A mat's button is off while somebody sleeps on it; HeadCLicked turns it on again.
    if (p.mat)
        if (host::Button* button = buttonOf((this->*p.spot).get())) button->setEnabled(false);
    host::Image* head = (this->*p.head).get();
    if (!head) return;
    head->sprite = entry(Heads, num, "Heads");
    // Has to follow the sprite change, so that the size comes from the new picture.
    head->setNativeSize();
}

void BedCollider::HeadCLicked(int type) {
    if (type < 1 || type > 5) return;
    const Place& p = kPlaces[type - 1];
    // Hiding the head is what frees the place for canTakeSleeper; the sleeper's name stays stored
    // until the next BedTrigger overwrites it.
    if (host::Image* head = (this->*p.head).get()) head->setEnabled(false);
    if (p.blanket)
        if (host::Object* blanket = (this->*p.blanket).get()) blanket->setActive(false);
    if (host::BoxCollider2D* spot = (this->*p.spot).get()) {
        // Beds get their collider back too, while the button is a matter for mats only.
        spot->setEnabled(true);
        if (p.mat)
            if (host::Button* button = buttonOf(spot)) button->setEnabled(true);
    }
    ActivateCharacter(this->*p.sleeper);
}

void BedCollider::ActivateCharacter(const std::string& name) {
    // The loop does not stop at a match, so "NotMatched" is logged for each other entry, even when
    // the sleeper was found.
    for (const host::Ref<host::Object>& c : Characters) {
        host::Object* character = c.get();
        if (character && character->name == name)
            character->setActive(true);
        else
            engine().log.info("NotMatched");
    }
}

void BedCollider::describe(host::ClassInfo<BedCollider>& c) {
    c.field("Blanket", &BedCollider::Blanket)
        .field("Blanket2", &BedCollider::Blanket2)
        .field("Blanket3", &BedCollider::Blanket3)
        .field("Bed1", &BedCollider::Bed1)
        .field("Bed2", &BedCollider::Bed2)
        .field("mat1", &BedCollider::mat1)
        .field("mat2", &BedCollider::mat2)
        .field("mat3", &BedCollider::mat3)
        .field("SleepingHead", &BedCollider::SleepingHead)
        .field("SleepingHead2", &BedCollider::SleepingHead2)
        .field("SleepingHead3", &BedCollider::SleepingHead3)
        .field("SleepingHead4", &BedCollider::SleepingHead4)
        .field("SleepingHead5", &BedCollider::SleepingHead5)
        .field("Heads", &BedCollider::Heads)
        .field("Characters", &BedCollider::Characters)
        .field("SleepingCharName", &BedCollider::SleepingCharName)
        .field("SleepingCharName2", &BedCollider::SleepingCharName2)
        .field("SleepingCharName3", &BedCollider::SleepingCharName3)
        .field("SleepingCharName4", &BedCollider::SleepingCharName4)
        .field("SleepingCharName5", &BedCollider::SleepingCharName5)
        .field("_bednumber", &BedCollider::_bednumber)
        .method("HeadCLicked", &BedCollider::HeadCLicked)
        .method("ActivateCharacter", &BedCollider::ActivateCharacter);
}

}  // namespace game
