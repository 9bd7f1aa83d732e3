/*
 * Finds a template's pool in the current scene's session and passes the work on to it. Spawn and
 * Preload go through Init first, which makes a missing pool or replaces one that lost its
 * container. Despawn needs no template, as it follows the PoolIdentify mark on the object.
 * PrepareNext fills a separate map, which spawns do not see until UsePrepared moves it over.
 */
#include "game/pool/smart_pool.h"

#include <vector>

#include "engine/scene/scene.h"
#include "game/pool/pool_identify.h"

std::map<const engine::ObjectTemplate*, std::unique_ptr<Pool>>& SmartPool::Pools() {
  return engine::Scene::Current().session().Get<ScenePools>().byTemplate;
}

void SmartPool::Init(const engine::ObjectTemplate* prefab, int quantity) {
  if (!prefab) return;
  auto& pools = Pools();
  auto it = pools.find(prefab);
  // A pool whose container was destroyed from outside has lost its
  // instances; a new pool takes its place.
  if (it != pools.end() && !it->second->prefabContainer) pools.erase(it);
  // quantity only reserves room in the new pool; no instance is made here.
  if (!pools.count(prefab)) pools.emplace(prefab, std::make_unique<Pool>(*prefab, quantity));
}

void SmartPool::Preload(const engine::ObjectTemplate* prefab, int quantity) {
  Init(prefab, quantity);
  if (prefab) Pools().at(prefab)->Preload(quantity);
}

engine::SceneObject& SmartPool::Spawn(const engine::ObjectTemplate* prefab, engine::Vec3 position,
                                      engine::Vec3 rotation) {
  Init(prefab, DEFAULT_POOL_SIZE);
  // prefab must not be null: Init makes no pool for it, and at() throws.
  return Pools().at(prefab)->Spawn(position, rotation);
}

void SmartPool::Despawn(engine::SceneObject& obj) {
  if (PoolIdentify* id = obj.GetComponent<PoolIdentify>(); id && id->pool)
    id->pool->Despawn(obj);
  else
    obj.SetActive(false);
}

void SmartPool::DestroyPool(const engine::ObjectTemplate* prefab) {
  auto& pools = Pools();
  auto it = pools.find(prefab);
  if (it == pools.end()) return;
  // Clears the instances' pool pointers before erase frees the pool they point to.
  it->second->DestroyAll();
  pools.erase(it);
}

void SmartPool::ReturnPool(const engine::ObjectTemplate* prefab) {
  auto& pools = Pools();
  if (auto it = pools.find(prefab); it != pools.end()) it->second->ReturnPool();
}

void SmartPool::ReturnPoolAll() {
  // Goes by the marks, not the containers' children, so a trail attached to the hero is returned
  // too.
  for (PoolIdentify* id : engine::Scene::Current().FindObjectsOfType<PoolIdentify>()) Despawn(id->gameObject());
}

void SmartPool::DestroyAllPools() {
  auto& pools = Pools();
  for (auto& [prefab, pool] : pools) pool->DestroyAll();
  pools.clear();
}

void SmartPool::PrepareNext(const engine::ObjectTemplate* prefab, int quantity) {
  if (!prefab) return;
  auto& prepared = engine::Scene::Current().session().Get<ScenePools>().prepared;
  auto& pool = prepared[prefab];
  if (!pool || !pool->prefabContainer) pool = std::make_unique<Pool>(*prefab, quantity);
  // Only tops up, so a repeated call adds just the spares that are missing.
  pool->Preload(quantity);
}

void SmartPool::UsePrepared() {
  ScenePools& pools = engine::Scene::Current().session().Get<ScenePools>();
  // Replacing a pool still in use would free it while its instances point to it, hence
  // DestroyAllPools first.
  for (auto& [prefab, pool] : pools.prepared) pools.byTemplate[prefab] = std::move(pool);
  pools.prepared.clear();
}

int SmartPool::CreatedCount() {
  int total = 0;
  // A pool whose container was destroyed from outside has none of its instances left.
  for (const auto& [prefab, pool] : Pools())
    if (pool->prefabContainer) total += pool->BroughtOut();
  return total;
}
