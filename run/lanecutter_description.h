// Who the game is, as the engine needs to know it, for the programs that
// run it (lanecutter, and lanecutter-server's verifier): the window's title
// and icon, the folders of the player's files ($XDG_DATA_HOME/lanecutter,
// $XDG_CONFIG_HOME/lanecutter) and of the installed resources
// (share/lanecutter/assets, or $LANECUTTER_ASSETS), and the User-Agent of
// its web requests.
#pragma once

#include "engine/platform/application_description.h"

engine::ApplicationDescription LanecutterDescription();
