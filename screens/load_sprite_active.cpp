/*
 * Hands sprites to renderers and images by name and takes them away again. Load and UnLoad work on
 * the two target lists, which LoadParent can refill from the objects under a parent. FixName goes
 * the other way and names objects after the sprites they hold, so that a later Load matches them
 * by name.
 */
#include "screens/load_sprite_active.h"

#include "engine/core/reflection_json.h"
#include "engine/io/resources.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"

namespace {

/// Gives every target the sprite named like its scene object; with two
/// sprites of one name the later one in load order wins.
template <class Target>
void MatchByName(const std::vector<engine::Ref<Target>>& targets,
                 const std::vector<std::shared_ptr<engine::Sprite>>& sprites) {
  // A target whose name matches no sprite keeps the one it had; empty references are passed over.
  for (const auto& target : targets) {
    if (!target) continue;
    for (const auto& sprite : sprites)
      if (sprite && sprite->name == target->gameObject().name()) target->sprite = sprite;
  }
}

}  // namespace

const engine::TypeInfo& LoadSpriteActive::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<LoadSpriteActive>("LoadSpriteActive")
                                           .Base(engine::Behaviour::Type())
                                           .Field("path", &LoadSpriteActive::path)
                                           .Field("useName", &LoadSpriteActive::useName)
                                           .Operation("Load", &LoadSpriteActive::Load)
                                           .Operation("UnLoad", &LoadSpriteActive::UnLoad)
                                           .Operation("LoadParent", &LoadSpriteActive::LoadParent)
                                           .Operation("FixName", &LoadSpriteActive::FixName)
                                           .Operation("SetTimeScale1", &LoadSpriteActive::SetTimeScale1);
  return info;
}

void LoadSpriteActive::Load() {
  engine::Resources* resources = scene().Service<engine::Resources>();
  if (!resources) return;
  // One load of the folder per non-empty list, as the artwork expects.
  if (!spriteRender.empty()) MatchByName(spriteRender, resources->LoadAll<engine::Sprite>(path));
  if (!images.empty()) MatchByName(images, resources->LoadAll<engine::Sprite>(path));
}

void LoadSpriteActive::UnLoad() {
  // This lets go only of the targets' own hold on a sprite; one shared elsewhere stays alive.
  for (const auto& r : spriteRender)
    if (r) r->sprite.reset();
  for (const auto& i : images)
    if (i) i->sprite.reset();
}

void LoadSpriteActive::LoadParent() {
  // Falls back to this object, and the choice is kept for later calls.
  if (!parent) parent = &gameObject();
  // Cleared first, so that calling it twice does not list a renderer twice. Only the lists change
  // here; the sprites come with the next Load.
  spriteRender.clear();
  for (engine::SpriteRenderer* r : parent->GetComponentsInChildren<engine::SpriteRenderer>(true)) spriteRender.push_back(r);
  images.clear();
  for (engine::Image* i : parent->GetComponentsInChildren<engine::Image>(false)) images.push_back(i);
}

// Must run while the sprites are in place: after UnLoad there is no name to take, and the objects
// keep theirs.
void LoadSpriteActive::FixName() {
  for (const auto& r : spriteRender)
    if (r && r->sprite) r->gameObject().SetName(r->sprite->name);
  for (const auto& i : images)
    if (i && i->sprite) i->gameObject().SetName(i->sprite->name);
}

void LoadSpriteActive::SetTimeScale1() { scene().time().SetTimeScale(1); }
