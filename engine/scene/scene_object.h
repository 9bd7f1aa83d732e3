// A scene object: name, tag, layer, its own active flag, a transform, ordered
// components, a parent and ordered children. It is active in the hierarchy
// when its own flag and every ancestor's are on; children follow their
// parent's activation in child order.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/component_cast.h"
#include "engine/scene/transform.h"

namespace engine {

class Scene;

class SceneObject : public Object {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject() override;

  const std::string& name() const { return name_; }
  /// A change of name is a change of structure (paths name objects).
  void SetName(std::string name);
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  /// One of the 32 layers (0 to 31).
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return scene_; }

  // Hierarchy.
  SceneObject* parent() const { return parent_; }
  /// Re-parents this object; with `keepWorld` its world placement is kept,
  /// otherwise its local values are kept. A null parent makes it a root.
  void SetParent(SceneObject* parent, bool keepWorld = true);
  const std::vector<SceneObject*>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  SceneObject* GetChild(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  /// The first direct child with that name.
  SceneObject* FindChild(std::string_view name) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const SceneObject& ancestor) const;
  /// On a root: a number that moves whenever anything in its tree changes
  /// structure (Scene::structureVersion's, at that change).
  uint64_t treeVersion() const { return treeVersion_; }
  /// The top of this object's tree.
  const SceneObject& root() const {
    const SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
  }

  // Components.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (!c->pendingDestroy_)
        if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    ForEachComponent<T>([&out](T* t) { out.push_back(t); });
    return out;
  }
  /// Calls `visit` with each component of type T in order, without making a
  /// list (for code that runs every frame).
  /// Components that `visit` adds are not visited.
  template <class T, class F>
  void ForEachComponent(F&& visit) const {
    const size_t count = components_.size();
    for (size_t i = 0; i < count && i < components_.size(); ++i)
      if (Component* c = components_[i].get(); !c->pendingDestroy_)
        if (auto* t = ComponentCast<T>(c)) visit(t);
  }
  /// Searches this object and then its descendants, depth first in child order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy_)
      if (T* t = GetComponent<T>()) return t;
    for (SceneObject* child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    ForEachComponentInChildren<T>(includeInactive, [&out](T* t) { out.push_back(t); });
    return out;
  }
  /// Calls `visit` with each component GetComponentsInChildren would list,
  /// in its order, without making the list.
  template <class T, class F>
  void ForEachComponentInChildren(bool includeInactive, F&& visit) const {
    if (includeInactive || activeInHierarchy_) ForEachComponent<T>(visit);
    for (SceneObject* child : children_) child->ForEachComponentInChildren<T>(includeInactive, visit);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class Behaviour;

  void Attach(std::unique_ptr<Component> component);
  void RemoveChild(SceneObject* child);
  /// Applies a change of activeInHierarchy to this subtree.
  void PropagateActivation(bool active);
  void ActivateComponent(Component& c);
  void DeactivateComponent(Component& c);

  Scene& scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool born_ = false;            // false while a template or scene builder is still making it
  bool pendingDestroy_ = false;
  bool persistent_ = false;      // survives scene loads
  uint64_t creationIndex_ = 0;
  uint64_t treeVersion_ = 0;
  Transform transform_;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
