// StaticEntity: the level's markers loaded from the entity list (stand-in until the level
// entities are built: an empty manager).
#pragma once

class StaticEntityManager {
 public:
  StaticEntityManager() = default;
};
