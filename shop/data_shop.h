// The data of one shop item: its display name, description, price in coins
// and whether it is owned from the start (a free item).
#pragma once

#include <string>

#include "engine/core/reflection.h"

struct DataShop {
  ENGINE_RECORD
  std::string name;
  std::string description;
  int coin = 0;
  bool purchased = false;
};
