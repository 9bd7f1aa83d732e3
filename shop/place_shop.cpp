#include "shop/place_shop.h"

int PlaceShop::plaseActive = 0;
