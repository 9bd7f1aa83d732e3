// Object templates: named builder functions that make a fresh object tree, as
// an editor's saved objects would. Scene::Instantiate runs one; the object
// pool keys on the template's identity (its address).
#pragma once

#include <functional>
#include <string>

namespace engine {

class SceneObject;

struct ObjectTemplate {
  std::string name;
  /// Fills the freshly made root object (named `name`) with components and
  /// children. The tree is woken only after the builder returns.
  std::function<void(SceneObject& root)> build;
};

}  // namespace engine
