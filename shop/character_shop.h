// The shop's list of characters. The shop is built with the front end; the
// chosen character's number, which a game starts with, is here already.
#pragma once

class CharacterShop {
 public:
  static int characterActive;
};
