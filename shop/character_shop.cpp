#include "shop/character_shop.h"

int CharacterShop::characterActive = 0;
