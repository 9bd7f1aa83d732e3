// The shop's list of places. The shop is built with the front end; the
// chosen place's number, which a game starts with, is here already.
#pragma once

class PlaceShop {
 public:
  static int plaseActive;
};
