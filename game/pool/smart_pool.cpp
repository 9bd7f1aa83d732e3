#include "game/pool/smart_pool.h"

#include <vector>

#include "engine/scene/scene.h"
#include "game/pool/pool_identify.h"

void SmartPool::Init(const engine::ObjectTemplate* prefab, int quantity) {
  if (!pools) pools = std::make_unique<std::map<const engine::ObjectTemplate*, std::unique_ptr<Pool>>>();
  if (!prefab) return;
  auto it = pools->find(prefab);
  // A pool whose container is gone belongs to a scene that has ended; the
  // template at this address is a new one and gets a new pool.
  if (it != pools->end() && !it->second->prefabContainer) pools->erase(it);
  if (!pools->count(prefab)) pools->emplace(prefab, std::make_unique<Pool>(*prefab, quantity));
}

void SmartPool::Preload(const engine::ObjectTemplate* prefab, int quantity) {
  Init(prefab, quantity);
  if (prefab) pools->at(prefab)->Preload(quantity);
}

engine::SceneObject& SmartPool::Spawn(const engine::ObjectTemplate* prefab, engine::Vec3 position,
                                      engine::Vec3 rotation) {
  Init(prefab, DEFAULT_POOL_SIZE);
  return pools->at(prefab)->Spawn(position, rotation);
}

void SmartPool::Despawn(engine::SceneObject& obj) {
  if (PoolIdentify* id = obj.GetComponent<PoolIdentify>(); id && id->pool)
    id->pool->Despawn(obj);
  else
    obj.SetActive(false);
}

void SmartPool::DestroyPool(const engine::ObjectTemplate* prefab) {
  if (!pools) return;
  auto it = pools->find(prefab);
  if (it == pools->end()) return;
  it->second->DestroyAll();
  pools->erase(it);
}

void SmartPool::ReturnPool(const engine::ObjectTemplate* prefab) {
  if (!pools) return;
  if (auto it = pools->find(prefab); it != pools->end()) it->second->ReturnPool();
}

void SmartPool::ReturnPoolAll() {
  for (PoolIdentify* id : engine::Scene::Current().FindObjectsOfType<PoolIdentify>()) Despawn(id->gameObject());
}

void SmartPool::DestroyAllPools() {
  if (!pools) return;
  for (auto& [prefab, pool] : *pools) pool->DestroyAll();
  pools->clear();
}

int SmartPool::CreatedCount() {
  int total = 0;
  // Pools of an ended scene (their container gone) made none of this scene's objects.
  if (pools)
    for (const auto& [prefab, pool] : *pools)
      if (pool->prefabContainer) total += pool->BroughtOut();
  return total;
}
