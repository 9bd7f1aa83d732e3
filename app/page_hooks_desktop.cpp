/*
 * Meets the page's interface on the desktop by ignoring both arguments.
 */
#include "app/page_hooks.h"

void ExposeToPage(engine::Runtime&, GameSession&) {}
