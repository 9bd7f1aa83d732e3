#include "content/art_library.h"
#include "content/feedback/new_best_moment.h"
#include "content/feedback/score_count_up.h"
#include "content/screens/advert_widgets.h"
#include "content/screens/leaderboard_panel.h"
#include "content/screens/profile_widgets.h"
#include "content/screens/screens.h"
#include "content/screens/standing.h"
#include "content/tuning.h"
#include "content/screens/ui_kit.h"
#include "content/world_kit.h"
#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/image.h"
#include "engine/ui/press_guard.h"
#include "engine/ui/text.h"
#include "screens/ui_manager.h"

namespace content {

namespace {

/// One line of the results: an icon, what it counts, and the figure.
engine::Text& ResultRow(engine::SceneObject& panel, const ArtLibrary& art, const char* name, float y, const char* icon,
                        const char* caption) {
  // Callers step y by 120, the row height, so rows touch without overlapping. The last one, at
  // -860, ends at -920, and the progress block begins at -945; a fifth row at -980 would run into
  // it.
  engine::SceneObject& row = UiChild(panel, name, {0.5f, 1}, {0, y}, {780, 120});
  AddImage(UiChild(row, "Icon", {0, 0.5f}, {60, 0}, {90, 90}), art.Sprite(icon));
  AddLabel(UiChild(row, "Caption", {0, 0.5f}, {330, 0}, {420, 100}), caption, 50, palette::kCream,
           engine::TextAnchor::MiddleLeft, false);
  // Only the figure is returned, since the icon and caption do not change after building.
  return AddLabel(UiChild(row, "Value", {1, 0.5f}, {-140, 0}, {260, 100}), "0", 60, palette::kCream,
                  engine::TextAnchor::MiddleRight);
}

/// The way to the next shop item: a line and a bar that fills with the bank.
void BuildProgress(engine::SceneObject& panel, ResultHighlights& highlights) {
  engine::SceneObject& progress = UiChild(panel, "NextItem", {0.5f, 1}, {0, -1010}, {800, 130});
  highlights.progress = &AddLabel(UiChild(progress, "Text", {0.5f, 1}, {0, -30}, {800, 60}), "", 40, palette::kGold,
                                  engine::TextAnchor::MiddleCenter, false);
  engine::SceneObject& track = UiChild(progress, "Track", {0.5f, 1}, {0, -95}, {640, 30});
  AddImage(track, nullptr, engine::Color::Rgba8(12, 6, 24, 200));
  engine::SceneObject& fill = UiFill(track, "Fill");
  // With the pivot on the left edge, scaling in x leaves that edge in place: at 0.25 the bar
  // covers the left 160 of the track's 640 units.
  engine::UiRect(fill).pivot = {0, 0.5f};
  AddImage(fill, nullptr, palette::kGold);
  highlights.progressFill = &fill;
}

/// The stamp beside the score when the game beat the best score; it pulses.
engine::SceneObject& BuildNewBest(engine::SceneObject& panel, const ArtLibrary& art) {
  engine::SceneObject& stamp = UiChild(panel, "NewBest", {1, 1}, {-160, -250}, {280, 96});
  AddImage(stamp, art.Sprite("ui/button_red.png"));
  AddLabel(UiFill(stamp, "Caption"), "NEW BEST!", 36, engine::Color::White());
  // Both curves start and end at 1, so the clip repeats without a jump, and they share their keys
  // so that the stamp keeps its proportions. At 0.4 s its width of 280 has grown to about 314.
  auto pulse = MakeClip("new_best", 0.8f, true);
  pulse->Curve("", engine::AnimatedProperty::ScaleX, {{0, 1}, {0.4f, 1.12f}, {0.8f, 1}});
  pulse->Curve("", engine::AnimatedProperty::ScaleY, {{0, 1}, {0.4f, 1.12f}, {0.8f, 1}});
  stamp.AddComponent<engine::Animation>().AddClip(pulse);
  // Hidden from the start; the highlights component keeps the returned object so that it can be
  // switched on.
  stamp.SetActive(false);
  return stamp;
}

/// The score counts up as the panel shows; a new best then gets its
/// fanfare, its burst of stars and its number grown.
void BuildScoreMoments(engine::SceneObject& root, engine::SceneObject& panel, const ArtLibrary& art,
                       engine::Text& score, engine::SceneObject& stamp) {
  auto& count = root.AddComponent<ScoreCountUp>();
  count.label = &score;
  auto& moment = root.AddComponent<NewBestMoment>();
  moment.stamp = &stamp;
  moment.number = &score.gameObject();
  auto& fanfare = root.AddComponent<engine::AudioSource>();
  fanfare.playOnAwake = false;
  fanfare.clip = art.Clip("new_best");
  fanfare.SetVolume(0.9f);
  moment.sound = &fanfare;
  // Centred on the score, drawn under it.
  engine::SceneObject& burst = UiChild(panel, "NewBestBurst", {0.5f, 1}, {0, -335}, {10, 10});
  burst.SetSiblingIndex(score.gameObject().GetSiblingIndex());
  auto spark = art.Sprite("sprites/effects/spark.png");
  for (int i = 0; i < 14; ++i) {
    engine::SceneObject& star = UiChild(burst, "Star" + std::to_string(i), {0.5f, 0.5f}, {0, 0}, {70, 70});
    moment.stars.push_back(&AddImage(star, spark, i % 2 ? palette::kGold : engine::Color::White()));
    star.SetActive(false);
  }
  Wire(count.counted, moment, &NewBestMoment::Celebrate);
}

}  // namespace

GameOverScreen BuildGameOverScreen(engine::SceneObject& canvas, const ArtLibrary& art, UiManager& screens,
                                   const ShopTuning& shop) {
  GameOverScreen over;
  engine::SceneObject& root = UiFill(canvas, "GameOverScreen");
  over.root = &root;
  // The last taps of a game land here as the panel appears: none may press
  // REPLAY (or anything else) before the player has seen the results.
  root.AddComponent<engine::PressGuard>().settleSeconds = 0.6f;
  AddImage(UiFill(root, "Dim"), nullptr, engine::Color::Rgba8(12, 6, 24, 190), true);
  engine::SceneObject& panel = UiChild(root, "Panel", {0.5f, 0.5f}, {0, 40}, {900, 1460});
  AddPanel(art, panel);
  AddLabel(UiChild(panel, "Title", {0.5f, 1}, {0, -110}, {840, 130}), "TIME'S UP!", 92, palette::kGold);
  AddLabel(UiChild(panel, "ScoreCaption", {0.5f, 1}, {0, -230}, {600, 70}), "SCORE", 46, palette::kCream,
           engine::TextAnchor::MiddleCenter, false);
  over.score = &AddLabel(UiChild(panel, "Score", {0.5f, 1}, {0, -335}, {800, 150}), "0", 130,
                         engine::Color::Rgba8(255, 120, 70));
  over.bestScore = &ResultRow(panel, art, "Best", -500, "ui/trophy.png", "Best score");
  over.fruit = &ResultRow(panel, art, "Fruits", -620, "ui/fruit_icon.png", "Fruits sliced");
  over.combo = &ResultRow(panel, art, "Combos", -740, "ui/combo_icon.png", "Combos");
  over.coins = &ResultRow(panel, art, "Coins", -860, "ui/coin.png", "Coins earned");
  // On the canvas, which is always on: it must hear every "Play", also
  // before this screen has ever shown.
  auto& highlights = canvas.AddComponent<ResultHighlights>();
  highlights.characters = shop.characters;
  highlights.places = shop.places;
  highlights.newBest = &BuildNewBest(panel, art);
  BuildScoreMoments(root, panel, art, *over.score, *highlights.newBest);
  BuildProgress(panel, highlights);
  // The top-left corner, across the score from the new-best stamp.
  AddLeaderboardButton(panel, art, {0, 1}, {120, -250});
  engine::SceneObject& replay = UiChild(panel, "ReplayButton", {0.5f, 0}, {0, 300}, {560, 180});
  Wire(AddButton(replay, art.Sprite("ui/button_green.png"), "REPLAY", 70).onClick, screens, &UiManager::RePlay);
  engine::SceneObject& home = UiChild(panel, "HomeButton", {0.5f, 0}, {0, 120}, {560, 150});
  Wire(AddButton(home, art.Sprite("ui/button_blue.png"), "HOME", 60).onClick, screens, &UiManager::BackHome);
  AddShareButton(root, art);
  AddRewardOffer(root, art);
  root.SetActive(false);
  return over;
}

}  // namespace content
