// Character: one combatant with its nine values, current HP and AP, equipment and known moves.
// Enemies are plain characters; the player's combatant is a Hero.
#pragma once

#include "base/Drawable.h"

#include <cstdint>
#include <string>
#include <vector>

class AttackMove;
class Item;
class SpellMove;

class Character : public Drawable {
public:
    // The fields whose accessor carries the plain name end in an underscore.
    std::string name_;           // display name; an enemy's lookup key, the stat file's first word of any length
    std::int32_t stat1 = 30;     // first of the nine values
    std::int32_t stat2 = 30;
    std::int32_t stat3 = 25;
    std::int32_t stat4 = 20;
    std::int32_t stat5 = 20;
    std::int32_t maxHp = 150;    // full HP, the sixth value
    std::int32_t hp_ = 0;        // current HP
    std::int32_t maxAp = 10;     // full AP, the seventh value
    std::int32_t ap_ = 0;        // current AP
    std::int32_t stat8 = 0;
    std::int32_t stat9 = 0;
    Item* weapon = nullptr;      // not owned; null while nothing is equipped
    Item* armor = nullptr;       // not owned; null while nothing is equipped
    float weaponValue1 = 0.0f;   // the weapon's value1 at equip time; 0 without a weapon
    float weaponValue2 = 0.0f;   // the weapon's value2 at equip time; 0 without a weapon
    float armorValue1 = 0.0f;    // the armour's value1 at equip time; 0 without an armour
    float armorValue2 = 0.0f;    // the armour's value2 at equip time; 0 without an armour
    std::vector<AttackMove*> attacks_;  // in the order learnt; records owned by their catalog
    std::vector<SpellMove*> spells_;    // in the order learnt; records owned by their catalog

    // The default enemy: "Enemy", 30, 30, 25, 20, 20, 150 HP, 10 AP, 0, 0.
    Character();
    Character(std::string characterName, std::int32_t value1, std::int32_t value2, std::int32_t value3,
              std::int32_t value4, std::int32_t value5, std::int32_t fullHp, std::int32_t fullAp,
              std::int32_t value8, std::int32_t value9);

    std::string name() const;
    // Current HP and AP; only the constructors set them.
    std::int32_t hp() const;
    std::int32_t ap() const;
    void setHp(std::int32_t value);
    void setAp(std::int32_t value);

    // Wears the item and copies its two values; null takes the weapon off and zeroes its values.
    void equipWeapon(Item* item);
    // Wears the item and copies its two values; null takes the armour off and zeroes its values.
    void equipArmor(Item* item);

    // Appends the move, duplicates included; null, a failed lookup, is not appended.
    void learnAttack(AttackMove* move);
    void learnSpell(SpellMove* move);

    // Copies of the move lists: changing them leaves the character alone.
    std::vector<AttackMove*> attacks() const;
    std::vector<SpellMove*> spells() const;
};
