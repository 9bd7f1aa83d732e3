/*
 * Fills in the fixed names and version by which the engine knows this game.
 */
#include "run/lanecutter_description.h"

engine::ApplicationDescription LanecutterDescription() {
  engine::ApplicationDescription description;
  description.title = "Lanecutter";
  description.icon = "icons/lanecutter_64.png";
  description.folderName = "lanecutter";
  description.assetsVariable = "LANECUTTER_ASSETS";
  description.productName = "Lanecutter";
  description.productVersion = "0.1";
  return description;
}
