/*
 * Assembles the game's scene in one pass, handing what each builder returns to the builders after
 * it. BuildGameScene makes the tuning and services first, then the templates and the play field,
 * then the sounds and screens, and last the game manager and the clock, which refer to things from
 * the earlier steps. The order of the calls is therefore mostly fixed by their arguments. Loading
 * problems are gathered in one `errors` list and logged at the end; no step here stops the build
 * because of them.
 */
#include "content/game_scene.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "content/ads_tuning.h"
#include "content/advert_services.h"
#include "content/art_library.h"
#include "content/play_field.h"
#include "content/play_pictures_ahead.h"
#include "content/scene_content.h"
#include "content/service_hub.h"
#include "content/services_settings_reader.h"
#include "content/screen_fade.h"
#include "content/feedback/play_feedback.h"
#include "content/screens/advert_widgets.h"
#include "content/screens/field_margins.h"
#include "content/screens/guide_banner.h"
#include "content/screens/home_link_buttons.h"
#include "content/screens/leaderboard_panel.h"
#include "content/screens/resume_countdown_number.h"
#include "content/screens/profile_widgets.h"
#include "content/screens/screens.h"
#include "content/screens/settings_panel.h"
#include "content/screens/shop_window.h"
#include "content/templates/effects.h"
#include "content/templates/pieces.h"
#include "content/tuning.h"
#include "content/world_kit.h"
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/io/config_directory.h"
#include "engine/render/camera.h"
#include "engine/io/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/rect_transform.h"
#include "game/effects/effect_ui.h"
#include "game/effects/xcombo_effect.h"
#include "game/flow/game_events.h"
#include "game/flow/game_manager.h"
#include "game/flow/time_game_play.h"
#include "services/game_service.h"
#include "services/backend_login.h"
#include "game/player/player_control.h"
#include "screens/load_game_play.h"
#include "screens/profile_badge.h"
#include "screens/ui_manager.h"
#include "screens/settings/volume_setting.h"
#include "screens/ui_kit/screen_note.h"
#include "services/plugin_persistent.h"
#include "services/sdk/local_profile_provider.h"
#include "services/sdk/login_dialog.h"

namespace {

using namespace content;

// Adds a new source on each call, so one object can hold several, as "Sounds" does. It stays quiet
// until something calls Play; the music turns playOnAwake back on for itself.
engine::AudioSource& AddSound(engine::SceneObject& object, std::shared_ptr<engine::AudioClip> clip, float volume) {
  auto& source = object.AddComponent<engine::AudioSource>();
  source.playOnAwake = false;
  source.clip = std::move(clip);
  source.SetVolume(volume);
  return source;
}

/// The game manager with its tiers: a fruit-count tier shows its call-out
/// above the hero, a chain tier shows its multiplier badge and rings a coin.
GameManager& BuildGameManager(engine::Scene& scene, const ArtLibrary& art, const GameTuning& tuning,
                              const EffectTemplates& effects, engine::AudioSource& coinSound) {
  engine::SceneObject& object = scene.CreateObject("GameManager");
  auto& gm = object.AddComponent<GameManager>();
  gm.speedTimeLevel = tuning.speedTimeLevel;
  gm.timeEffect = tuning.timeEffect;
  gm.timeBoom = tuning.timeBoom;
  gm.defaultSetting = tuning.defaultSetting;
  gm.effectSetting = tuning.effectSetting;
  // Tier N shows the Nth call-out (the last one for any tiers beyond the art's).
  for (size_t i = 0; i < tuning.comboTiers.size(); ++i) {
    // The empty check has to come first: size() - 1 on an empty list would wrap round to a huge
    // index. With three call-outs, tiers 0, 1 and 2 take their own and tier 3 takes number 2
    // again; with none, the tier is kept with a null effect.
    const engine::ObjectTemplate* callout =
        effects.callouts.empty() ? nullptr : effects.callouts[std::min(i, effects.callouts.size() - 1)].effect;
    gm.comboTiers.push_back({tuning.comboTiers[i], callout, {}});
  }
  for (size_t i = 0; i < tuning.chainTiers.size(); ++i) {
    ChainTier tier;
    tier.hit = tuning.chainTiers[i].hit;
    tier.xCombo = tuning.chainTiers[i].xCombo;
    // Named by the tier's place in the list, not by its xCombo: tier 0 takes x2.png and tier 3
    // takes x5.png. Reordering or inserting tiers in the tuning therefore shifts the pictures.
    tier.effect = art.Sprite("sprites/badges/x" + std::to_string(i + 2) + ".png");
    Wire(tier.action, coinSound, &engine::AudioSource::Play);
    gm.chainTiers.push_back(std::move(tier));
  }
  return gm;
}

/// The spares each game begins with: a little over the most of each kind
/// seen alive at once in long bot runs (seven of one fruit, nine of one split
/// effect, 24 splashes, two bombs, one of each power-up, two of each
/// call-out, trail and added-time number). A kind that runs short grows.
std::vector<PoolWarmUp> PoolWarmUps(const PieceTemplates& pieces, const EffectTemplates& effects) {
  std::vector<PoolWarmUp> out;
  // A missing template is left out, so the list holds no null entries. The counts are for each
  // template, not for the kind as a whole: five fruits at 9 each make 45 spares.
  auto add = [&out](const engine::ObjectTemplate* prefab, int count) {
    if (prefab) out.push_back({prefab, count});
  };
  for (const engine::ObjectTemplate* fruit : pieces.fruits) add(fruit, 9);
  for (const engine::ObjectTemplate* crack : pieces.cracks) add(crack, 10);
  for (const engine::ObjectTemplate* bomb : pieces.bombs) add(bomb, 3);
  for (const engine::ObjectTemplate* item : pieces.items) add(item, 2);
  add(effects.splash, 28);
  for (const EffectComboFruit& callout : effects.callouts) add(callout.effect, 3);
  add(effects.trail, 3);
  add(effects.addTime, 3);
  return out;
}

// Puts the clock on an object of its own in the world, with its label and bump animation borrowed
// from the HUD, so the HUD must be built before it.
TimeGamePlay& BuildClock(engine::Scene& scene, const ArtLibrary& art, const GameTuning& tuning,
                         const EffectTemplates& effects, const PlayHud& hud) {
  engine::SceneObject& object = scene.CreateObject("GameClock");
  auto& clock = object.AddComponent<TimeGamePlay>();
  clock.timeGameStart = tuning.timeGameStart;
  clock.timeBuzz = tuning.timeBuzz;
  clock.uiTime = hud.clock;
  clock.anima = hud.clockBump;
  clock.audioBuzz = &AddSound(object, art.Clip("buzz"), 0.8f);
  clock.addTimeEffect = effects.addTime;
  // The added or lost seconds float up beside the clock, between it and the
  // multiplier badge: above the hero's head on the upper lane, under the
  // coins (see the power-up display for the room there).
  clock.point = &Child(object, "AddTimePoint", {1.32f, 3.62f, 0});
  clock.timeColorStart = engine::Color::Rgba8(255, 246, 228);
  clock.timeColorBuzz = engine::Color::Rgba8(255, 86, 70);
  return clock;
}

}  // namespace

void BuildGameScene(engine::Scene& scene) {
  // Held in a named local so that it lasts until the function returns and covers the whole build.
  engine::Scene::BuildScope scope(scene);
  // The hero's attack mask is made from the same constant (1u << kPiecePhysicsLayer), so a change
  // of layer must go through that constant.
  scene.layers().SetName(kPiecePhysicsLayer, "Piece");
  std::vector<std::string> errors;

  engine::SceneObject& contentObject = scene.CreateObject("SceneContent");
  scene.DontDestroyOnLoad(contentObject);  // the pools, which outlive scene loads, copy its templates
  auto& content = contentObject.AddComponent<SceneContent>();
  // Stored in the component, with the reference below pointing into it, so the values outlive this
  // function along with the object.
  content.tuning = LoadTuning(errors);
  const Tuning& tuning = content.tuning;
  // Lives only for this call. Builders may take sprites and clips from it, but nothing in the
  // scene may keep a reference to the library itself.
  const ArtLibrary art(scene.Service<engine::Resources>(), scene.Service<engine::AudioSystem>(), errors);

  scene.CreateObject("GameEvents").AddComponent<GameEvents>();
  const engine::ConfigDirectory* config = scene.Service<engine::ConfigDirectory>();
  // Without a config directory the loader is given no path instead of a made-up one.
  const Kivo::NativePlugin::ServicesSettings settings =
      LoadServicesSettings(config ? std::optional(config->path / "services.json") : std::nullopt, errors);
  const ServiceHub services = BuildServiceHub(scene, settings);
  scene.CreateObject("BackendLogin").AddComponent<BackendLogin>();
  const AdsTuning adsTuning = LoadAdsTuning(errors);
  const AdvertServices adverts = AddAdvertServices(services.hub->gameObject(), settings, adsTuning);

  // Effects come first because the pieces are made from them, and the play field then takes both.
  // The hero's attack radius is passed in too, from the same tuning value that BuildHero gives the
  // hero.
  const EffectTemplates effects = MakeEffectTemplates(content, art, tuning.effects, tuning.hero.radiusAttack);
  const PieceTemplates pieces = MakePieceTemplates(content, art, effects, tuning.effects);
  const PlayField field = BuildPlayField(scene, art, tuning, effects, pieces);

  engine::SceneObject& sounds = scene.CreateObject("Sounds");
  auto& music = AddSound(sounds, art.Clip("music"), 0.45f);
  music.loop = true;
  music.playOnAwake = true;
  engine::AudioSource& coin = AddSound(sounds, art.Clip("coin"), 0.7f);
  engine::AudioSource& click = AddSound(sounds, art.Clip("click"), 0.8f);
  engine::AudioSource& gameOver = AddSound(sounds, art.Clip("game_over"), 0.9f);
  // Put on the music bus, apart from the effects, before the stored volumes are applied.
  music.bus = engine::AudioBus::Music;
  if (auto* audio = scene.Service<engine::AudioSystem>()) ApplyStoredVolumes(scene.prefs(), *audio);

  engine::SceneObject& uiObject = scene.CreateObject("UiManager");
  // Added before the screens because their builders take it as an argument; its own links to their
  // labels can only be filled in at the end.
  auto& ui = uiObject.AddComponent<UiManager>();

  engine::SceneObject& canvasObject = scene.CreateObject("Canvas");
  auto& canvas = canvasObject.AddComponent<engine::Canvas>();
  canvas.screenMatchMode = engine::ScreenMatchMode::Expand;  // the portrait layout fits every screen shape
  engine::UiRect(canvasObject);
  // The HUD comes before the margins, banner, feedback and countdown, which are built on its root.
  const PlayHud hud = BuildPlayHud(canvasObject, art, ui);
  BuildFieldMargins(*hud.root);
  BuildGuideBanner(*hud.root, art);
  BuildPlayFeedback(scene, art, hud);
  BuildResumeCountdown(*hud.root, art, ui);
  const GameOverScreen over = BuildGameOverScreen(canvasObject, art, ui, tuning.shop);
  engine::SceneObject& pause = BuildPauseScreen(canvasObject, art, ui);
  const HomeScreen home = BuildHomeScreen(canvasObject, art, ui);
  const SettingsScreen settingsScreen = BuildSettingsPanel(scene, art);
  // Left of the login, as the leaderboard's button is right of it; in the pause panel's corner.
  AddSettingsButton(*home.root->FindChild("Content"), art, {0.5f, 1}, {-400, -840}, 160, *settingsScreen.panel,
                    "SETTINGS");
  AddSettingsButton(*pause.FindChild("Panel"), art, {1, 1}, {-95, -95}, 120, *settingsScreen.panel);
  AddPlayPicturesAhead(*home.root, art);
  BuildHomeLinkButtons(*home.root, art, *services.nativeIntegrate);
  WireHomePromotion(*home.root, *adverts.crossPromotion);
  const ShopScreen shop = BuildShopScreen(canvasObject, art, tuning.shop);
  AddNoAdsEntry(*shop.root, art, adsTuning.noAdsPrice);
  // The home screen and the shop are built separately, so the button can be joined to the window
  // only once both exist.
  Wire(home.shopButton->onClick, *shop.window, &ShopWindow::Open);
  engine::Animator& screens = BuildScreenAnimator(canvasObject);
  // Hidden only now that its contents are in place; what was built under the root disappears with
  // it. The floating points are world objects and are not affected.
  hud.root->SetActive(false);
  const ProfileOverlay overlay = BuildProfileOverlay(scene, art);
  engine::SceneObject& leaderboardCanvas =
      BuildLeaderboardPanel(scene, art, *services.leaderBoard, services.profiles->backend);
  BuildAdvertLayer(scene, art, *adverts.network);
  // The home badge and the leaderboard use the same backend, the one held by the profile provider.
  home.profile->backend = services.profiles->backend;
  // The provider was made with the service hub, before there was any screen, so it gets its dialog
  // and note here.
  services.profiles->dialog = overlay.dialog;
  services.profiles->note = overlay.note;
  // Gives the buttons on these four canvases the click sound. It has to follow the building of the
  // screens, because a button added later would be silent. Passing true takes in switched-off
  // objects, which matters as the HUD is already hidden; a further canvas must be added to this
  // list to click.
  for (engine::SceneObject* root : {&canvasObject, overlay.canvas, &leaderboardCanvas, settingsScreen.canvas})
    for (engine::Button* button : root->GetComponentsInChildren<engine::Button>(true))
      Wire(button->onClick, click, &engine::AudioSource::Play);
  auto& fade = uiObject.AddComponent<ScreenFade>();
  // Chosen by object name, so several buttons may match, and renaming one drops its fade without
  // any error. Only the main canvas is searched.
  for (engine::Button* button : canvasObject.GetComponentsInChildren<engine::Button>(true))
    if (button->gameObject().name() == "HomeButton") Wire(button->onClick, fade, &ScreenFade::Play);

  GameManager& gm = BuildGameManager(scene, art, tuning.game, effects, coin);
  TimeGamePlay& clock = BuildClock(scene, art, tuning.game, effects, hud);
  // The game-over sound hangs on the clock's TimeRezo callback, not on the opening of the
  // game-over screen.
  Wire(clock.TimeRezo, gameOver, &engine::AudioSource::Play);
  gm.effectUi = field.effectUi;
  gm.screens = &ui;
  gm.stage = field.loader;
  gm.xCoinEffect = hud.badge;
  // Made from the same template pointers that the spawners and the game manager were given, so the
  // spares match what is asked for during play.
  gm.poolWarmUp = PoolWarmUps(pieces, effects);

  // Joins the screen manager to the labels and roots made by the screen builders. The in-game,
  // shop and game-over coin labels are three separate texts, so each has its own field.
  ui.scoreGamePlay = hud.score;
  ui.coinGamePlay = hud.coins;
  ui.coinShop = shop.coins;
  ui.scoreGameOver = over.score;
  ui.bestScore = over.bestScore;
  ui.fruit = over.fruit;
  ui.combo = over.combo;
  ui.coinGameOver = over.coins;
  ui.timeGamePlay = &clock;
  ui.gamePlayUi = hud.root;
  ui.homeUi = home.root;
  ui.gameOverUi = over.root;
  ui.audioStart = &AddSound(uiObject, art.Clip("game_start"), 0.9f);
  ui.anima = &screens;

  // Logged last, so that problems from the tuning, art, services and adverts loading come out
  // together.
  for (const std::string& error : errors) engine::Log::Error("Game scene: " + error);
}
