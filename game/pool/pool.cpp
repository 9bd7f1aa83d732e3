#include "game/pool/pool.h"

#include <algorithm>
#include <string>

#include "engine/io/resources.h"
#include "engine/scene/scene.h"
#include "game/pool/pool_identify.h"
#include "game/pool/smart_pool.h"

namespace {

std::string InstanceName(const std::string& templateName, int id) {
  return templateName + (id < 10 ? "_0" : "_") + std::to_string(id);
}

}  // namespace

Pool::Pool(const engine::ObjectTemplate& prefabTemplate, int initQuantify) : prefab(&prefabTemplate) {
  engine::Scene& scene = engine::Scene::Current();
  engine::SceneObject& container = scene.CreateObject(prefabTemplate.name + "_pool");
  scene.DontDestroyOnLoad(container);
  prefabContainer = &container;
  inactive.reserve(static_cast<size_t>(std::max(initQuantify, 0)));
}

engine::SceneObject& Pool::Spawn(engine::Vec3 position, engine::Vec3 rotation) {
  engine::SceneObject* obj = nullptr;
  while (!inactive.empty() && !obj) {
    obj = inactive.back().Get();  // a spare destroyed meanwhile reads empty and is dropped
    inactive.pop_back();
  }
  // Then one made ahead of time, in the order made: it takes the place in
  // the scene of an instance made now, so play goes as if it were.
  while (nextUnused < unused.size() && !obj)
    if ((obj = unused[nextUnused++].Get())) engine::Scene::Current().Renew(*obj);
  if (!obj) obj = &Make(position, rotation, nullptr);
  obj->transform().SetPosition(position);
  obj->transform().SetEulerAngles(rotation);
  obj->SetActive(true);
  obj->SetParent(prefabContainer.Get(), true);
  return *obj;
}

engine::SceneObject& Pool::Make(engine::Vec3 position, engine::Vec3 rotation, engine::SceneObject* parent) {
  engine::SceneObject& obj = engine::Scene::Current().Instantiate(*prefab, position, rotation, parent);
  obj.SetName(InstanceName(prefab->name, nextId++));
  obj.AddComponent<PoolIdentify>().pool = this;
  made.push_back(&obj);
  return obj;
}

void Pool::Preload(int quantity) {
  engine::SceneObject* container = prefabContainer.Get();
  if (!container || !prefab) return;
  const auto given = std::count_if(inactive.begin(), inactive.end(), [](const auto& ref) { return ref.Get(); });
  engine::Scene& scene = engine::Scene::Current();
  for (auto missing = quantity - given - Waiting(); missing > 0; --missing) {
    // Switched off while it is still being built, so that nothing wakes.
    engine::Scene::BuildScope scope(scene);
    engine::SceneObject& obj = Make({}, {}, container);
    obj.SetActive(false);
    unused.push_back(&obj);
  }
}

int Pool::Waiting() const {
  return static_cast<int>(std::count_if(unused.begin() + static_cast<std::ptrdiff_t>(nextUnused), unused.end(),
                                        [](const auto& ref) { return ref.Get(); }));
}

int Pool::BroughtOut() const { return nextId - Waiting(); }

bool Pool::IsSpare(const engine::SceneObject& obj) const {
  auto is = [&obj](const auto& ref) { return ref.Get() == &obj; };
  return !obj.activeSelf() && (std::any_of(inactive.begin(), inactive.end(), is) ||
                               std::any_of(unused.begin() + static_cast<std::ptrdiff_t>(nextUnused), unused.end(), is));
}

void Pool::Despawn(engine::SceneObject& obj) {
  if (IsSpare(obj)) return;
  obj.SetActive(false);
  inactive.push_back(&obj);
}

void Pool::DestroyAll() {
  // The instances go at the end of the frame and this pool before: a
  // give-back still due in this frame, of one held anywhere, finds no pool
  // and only switches it off.
  engine::Scene& scene = engine::Scene::Current();
  for (const auto& ref : made)
    if (engine::SceneObject* obj = ref.Get()) {
      if (PoolIdentify* id = obj->GetComponent<PoolIdentify>()) id->pool = nullptr;
      scene.Destroy(*obj);
    }
  made.clear();
  prefab = nullptr;
  inactive.clear();
  unused.clear();
  nextUnused = 0;
  if (engine::SceneObject* container = prefabContainer.Get()) scene.Destroy(*container);
  prefabContainer.Reset();
  if (engine::Resources* resources = scene.Service<engine::Resources>()) resources->UnloadUnusedAssets();
}

void Pool::ReturnPool() {
  engine::SceneObject* container = prefabContainer.Get();
  if (!container) return;
  for (size_t i = 0; i < container->childCount(); ++i)
    if (engine::SceneObject* child = container->GetChild(i); child->activeSelf()) SmartPool::Despawn(*child);
}
