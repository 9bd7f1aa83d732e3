/*
 * Keeps lists of picture paths in index order and, frame by frame, compares the session's shop
 * choice with the one last asked for. When they differ, Update drops the sprites held so far and
 * Ask loads the new ones, holding those whose texture takes the decode request.
 * AddPlayPicturesAhead has to fill the lists before the first ask, since a choice is looked up
 * only when it changes.
 */
#include "content/play_pictures_ahead.h"

#include <filesystem>

#include "content/art_library.h"
#include "content/hero_frames.h"
#include "engine/io/resources.h"
#include "engine/io/texture_source.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "shop/shop_selection.h"

namespace content {
namespace {

const std::vector<std::string>* Chosen(const std::vector<std::vector<std::string>>& lists, int index) {
  // An index outside the list, such as -1, or 3 with three places, gives null, and the caller then
  // asks nothing for it.
  return index >= 0 && static_cast<size_t>(index) < lists.size() ? &lists[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

const engine::TypeInfo& PlayPicturesAhead::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<PlayPicturesAhead>("content.PlayPicturesAhead").Base(engine::Behaviour::Type());
  return info;
}

void PlayPicturesAhead::Update() {
  const engine::TextureSource* textures = scene().Service<engine::TextureSource>();
  if (!textures || !textures->DecodesAhead()) {
    SetEnabled(false);
    return;
  }
  // Returning before the choice is recorded leaves the ask to a later frame.
  if (scene().time().unscaledTime() < askAfter) return;
  const ShopSelection& chosen = scene().session().Get<ShopSelection>();
  if (chosen.placeActive == askedPlace_ && chosen.characterActive == askedHero_) return;
  // The pictures of an earlier choice go back to the cache's usual rule.
  held_.clear();
  // Recorded before asking, so a picture that fails to load is not tried again every frame.
  askedPlace_ = chosen.placeActive;
  askedHero_ = chosen.characterActive;
  if (const auto* place = Chosen(placePictures, askedPlace_)) Ask(*place);
  if (const auto* hero = Chosen(heroPictures, askedHero_)) Ask(*hero);
}

void PlayPicturesAhead::Ask(const std::vector<std::string>& paths) {
  engine::Resources* resources = scene().Service<engine::Resources>();
  if (!resources) return;
  for (const std::string& path : paths) {
    // Resources name assets by path without the extension; a missing
    // picture was reported when the scene was built.
    std::string error;
    auto sprite = resources->Load<engine::Sprite>(std::filesystem::path(path).replace_extension().generic_string(), &error);
    if (sprite && sprite->texture && sprite->texture->DecodeAhead()) held_.push_back(std::move(sprite));
  }
}

void AddPlayPicturesAhead(engine::SceneObject& home, const ArtLibrary& art) {
  auto& ahead = home.AddComponent<PlayPicturesAhead>();
  for (const PlaceArt& place : art.places()) ahead.placePictures.push_back({place.far, place.bridgeUp, place.bridgeDown});
  for (const HeroArt& hero : art.heroes()) {
    // A hero without pictures still gets an entry, or the heroes after it would shift off their
    // index.
    std::vector<std::string>& pictures = ahead.heroPictures.emplace_back();
    for (const std::string& name : PictureNames(hero)) pictures.push_back(hero.folder + "/" + name + ".png");
  }
}

}  // namespace content
