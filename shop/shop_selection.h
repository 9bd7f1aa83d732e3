// The hero and the place chosen in the shop, which the next game plays with.
// Kept in the scene's session: the first entry of each shop list loads its
// stored choice when it wakes, and until then (a game started before the
// lists exist) both are 0.
#pragma once

struct ShopSelection {
  int characterActive = 0;
  int placeActive = 0;
};
