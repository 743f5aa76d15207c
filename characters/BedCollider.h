#pragma once
// The board of beds and sleeping mats: shows the head of the character that
// sleeps in each bed or mat, and wakes it (the character reappears) when its
// head is tapped. A room may leave places out (no head, blanket or collider
// set): a place without its head takes nobody, and any other missing part is
// skipped.
#include <string>
#include <vector>

#include "host/core/Assets.h"
#include "host/routine/Script.h"

namespace host {
class BoxCollider2D;
class Image;
}  // namespace host

namespace game {

class BedCollider : public host::Script {
public:
    static host::Ref<BedCollider> _instance;

    host::Ref<host::Object> Blanket, Blanket2, Blanket3;
    host::Ref<host::BoxCollider2D> Bed1, Bed2, mat1, mat2, mat3;
    host::Ref<host::Image> SleepingHead, SleepingHead2, SleepingHead3, SleepingHead4, SleepingHead5;
    std::vector<host::AssetRef<host::Sprite>> Heads;  // 10 entries
    std::vector<host::Ref<host::Object>> Characters;
    std::string SleepingCharName, SleepingCharName2, SleepingCharName3, SleepingCharName4, SleepingCharName5;
    int _bednumber = 0;

    void onCreate() override;

    void BedTrigger(const std::string& obj, const std::string& BedNumber);
    void ChangeHeadSprites(int num, int Bed);
    void HeadCLicked(int type);
    void ActivateCharacter(const std::string& name);

    // Whether the bed or mat of that name ("Bed1", "Bed2", "Ghada1".."Ghada3")
    // has its head in this room and nobody sleeps there now.
    bool canTakeSleeper(const std::string& BedNumber) const;

    // Head index of a character by name (BabyBoy1..5 -> 0..4, BabyGirl5..1 -> 5..9); -1 for others.
    static int headIndex(const std::string& characterName);

    static void describe(host::ClassInfo<BedCollider>& c);

private:
    struct Place {
        host::Ref<host::Image> BedCollider::*head;
        std::string BedCollider::*sleeper;
        host::Ref<host::Object> BedCollider::*blanket;      // none for the beds
        host::Ref<host::BoxCollider2D> BedCollider::*spot;  // the bed's or mat's collider
        bool mat;
    };
    static const Place kPlaces[5];
    // The place of a bed or mat name, or null.
    static const Place* placeNamed(const std::string& BedNumber);
};

}  // namespace game
