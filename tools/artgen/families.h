// The picture families. Each adds its pictures (and its manifest section) to
// the art set; the families are independent of each other and may run in
// parallel.
#pragma once

#include "tools/artgen/art_set.h"

void DrawFruits(ArtSet& art);
void DrawBombAndItems(ArtSet& art);
void DrawHeroes(ArtSet& art);
void DrawPlaces(ArtSet& art);
void DrawEffects(ArtSet& art);
void DrawLettering(ArtSet& art);  // combo texts, multiplier badges, power-up titles and glows
void DrawInterface(ArtSet& art);
void DrawAdverts(ArtSet& art);  // the house adverts and cross-promotion pictures
/// Reads the heroes' pictures: runs after the others.
void DrawAvatars(ArtSet& art);
void DrawAppIcon(ArtSet& art);  // the application icon at the desktop's sizes
/// The installable web page's icons (192, 512 and maskable), into a set of
/// their own whose manifest is never written.
void DrawWebAppIcons(ArtSet& icons);
void DrawWatchButton(ArtSet& art);  // the leaderboard rows' watch button
