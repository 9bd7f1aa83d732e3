// The screens on the game's canvas and the screen animator that switches
// them: home (title, play, shop and sound buttons), the shop over it, the
// play HUD (score, coins of the game, clock, multiplier badge, pause
// button), pause (resume, home) and game over (score, best score, fruits,
// combos, coins; replay, home). Buttons call operations by name.
#pragma once

namespace engine {
class Animation;
class Animator;
class Button;
class SceneObject;
class Text;
}  // namespace engine

class ProfileBadge;
class UiManager;
class XcomboEffect;

namespace content {

class ArtLibrary;
struct ShopTuning;

struct HomeScreen {
  engine::SceneObject* root = nullptr;
  engine::Button* shopButton = nullptr;
  ProfileBadge* profile = nullptr;
};
HomeScreen BuildHomeScreen(engine::SceneObject& canvas, const ArtLibrary& art, UiManager& screens);

struct PlayHud {
  engine::SceneObject* root = nullptr;
  engine::Text* score = nullptr;
  engine::Text* coins = nullptr;
  engine::Text* clock = nullptr;
  engine::Animation* clockBump = nullptr;
  XcomboEffect* badge = nullptr;
};
PlayHud BuildPlayHud(engine::SceneObject& canvas, const ArtLibrary& art, UiManager& screens);

engine::SceneObject& BuildPauseScreen(engine::SceneObject& canvas, const ArtLibrary& art, UiManager& screens);

struct GameOverScreen {
  engine::SceneObject* root = nullptr;
  engine::Text* score = nullptr;
  engine::Text* bestScore = nullptr;
  engine::Text* fruit = nullptr;
  engine::Text* combo = nullptr;
  engine::Text* coins = nullptr;
};
GameOverScreen BuildGameOverScreen(engine::SceneObject& canvas, const ArtLibrary& art, UiManager& screens,
                                   const ShopTuning& shop);

struct ShopTuning;
class ShopWindow;

/// The shop over the home screen: the coin total, the characters and places
/// tabs with their entries, and the popup after buying a character.
struct ShopScreen {
  engine::SceneObject* root = nullptr;
  ShopWindow* window = nullptr;
  engine::Text* coins = nullptr;
};
ShopScreen BuildShopScreen(engine::SceneObject& canvas, const ArtLibrary& art, const ShopTuning& shop);

/// The animator on the canvas with the bools "home", "play", "pause" and
/// "gameOver": each state pops its screen in, and only "pause" shows the
/// pause screen. It runs on real time, since a pause stops the game's clock.
engine::Animator& BuildScreenAnimator(engine::SceneObject& canvas);

}  // namespace content
