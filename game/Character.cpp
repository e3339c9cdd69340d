// Character's construction, equipment and move lists.
#include "game/Character.h"

#include "game/Item.h"

#include <utility>

// Sets a combatant up at full HP and AP, then keeps its equipment and moves as pointers to records
// held elsewhere. Equipping also copies the item's two values, so a later change to the item shows
// in them only after equipping again.
Character::Character() : name_("Enemy")
{
    setHp(maxHp);
    setAp(maxAp);
}

Character::Character(std::string characterName, std::int32_t value1, std::int32_t value2, std::int32_t value3,
                     std::int32_t value4, std::int32_t value5, std::int32_t fullHp, std::int32_t fullAp,
                     std::int32_t value8, std::int32_t value9)
    : name_(std::move(characterName)), stat1(value1), stat2(value2), stat3(value3), stat4(value4),
      stat5(value5), maxHp(fullHp), maxAp(fullAp), stat8(value8), stat9(value9)
{
    // hp_ and ap_ default to 0, so without these two calls a new character would start with
    // neither.
    setHp(maxHp);
    setAp(maxAp);
}

std::string Character::name() const
{
    return name_;
}

std::int32_t Character::hp() const
{
    return hp_;
}

std::int32_t Character::ap() const
{
    return ap_;
}

void Character::setHp(std::int32_t value)
{
    // Stored as given, with no clamping to 0 or maxHp.
    hp_ = value;
}

void Character::setAp(std::int32_t value)
{
    ap_ = value;
}

void Character::equipWeapon(Item* item)
{
    weapon = item;
    weaponValue1 = item != nullptr ? item->value1() : 0.0f;
    weaponValue2 = item != nullptr ? item->value2() : 0.0f;
}

void Character::equipArmor(Item* item)
{
    armor = item;
    armorValue1 = item != nullptr ? item->value1() : 0.0f;
    armorValue2 = item != nullptr ? item->value2() : 0.0f;
}

void Character::learnAttack(AttackMove* move)
{
    // EnemyCatalog passes its lookup results straight in, so this test keeps a null out of the
    // list.
    if (move != nullptr) {
        attacks_.push_back(move);
    }
}

void Character::learnSpell(SpellMove* move)
{
    if (move != nullptr) {
        spells_.push_back(move);
    }
}

std::vector<AttackMove*> Character::attacks() const
{
    return attacks_;
}

std::vector<SpellMove*> Character::spells() const
{
    return spells_;
}
