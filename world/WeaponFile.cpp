// Weapon definition files: Weapon::saveToDefinitionFile and Weapon::loadFromDefinitionFile.
#include <cstdio>
#include <iterator>

#include "world/DefinitionKeys.h"
#include "world/Weapon.h"

namespace {

// The weapon file's keys, in reading and writing order.
//   kind and key               field
const DefinitionKey<Weapon> WEAPON_KEYS[] = {
    realKey("x",                &Weapon::x),
    realKey("y",                &Weapon::y),
    wholeKey("graphic",         &Weapon::graphic),
    wholeKey("range",           &Weapon::range),
    wholeKey("maxDamage",       &Weapon::maxDamage),
    wholeKey("minDamage",       &Weapon::minDamage),
    millisecondsKey("refreshMS", &Weapon::refreshTime),
    realKey("speed",            &Weapon::speed),
    wholeKey("inClip",          &Weapon::inClip),
    wholeKey("clipSize",        &Weapon::clipSize),
    wholeKey("inReserve",       &Weapon::inReserve),
    wholeKey("type",            &Weapon::type),
    wholeKey("spread",          &Weapon::spread),
    wholeKey("numProjectiles",  &Weapon::numProjectiles),
    nonZeroKey("bulletGraphic",  &Weapon::bulletGraphic),
};
// Must equal the row count, so adding a key means raising this too; fireSound, rotation and
// powerup have no row, so the file neither writes nor sets them.
constexpr std::size_t WEAPON_KEY_COUNT = 15;
static_assert(std::size(WEAPON_KEYS) == WEAPON_KEY_COUNT, "one row per weapon key");

}  // namespace

void Weapon::saveToDefinitionFile(const char* path) {
  NolFileWrite file(path, false);
  writeKeys(file, *this, WEAPON_KEYS);
  file.close();
}

void Weapon::loadFromDefinitionFile(const char* path) {
  NolFileRead file(path);
  // On a missing or unusable file the weapon keeps every value it had, such as its constructor
  // defaults.
  if (!file.isOkay()) {
    std::fprintf(stderr, "Weapon definition file %s is missing or unusable\n", path);
    return;
  }
  readKeys(file, *this, WEAPON_KEYS);
  file.close();
}
