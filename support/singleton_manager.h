// SingletonManager: the host of the library's singletons. It lives on one
// scene object named "SingletonManager" that survives scene loads, and hangs
// one child object per hosted type under it, named after the type's full name
// ("Kivo.RealTimeController"). The service event manager, the real-time
// countdown and the time-scale wrapper obtain their single instance here.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/scene.h"

class SingletonManager : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  static constexpr const char* kObjectName = "SingletonManager";

  /// The current scene's host, created on first use. Empty (with an error
  /// line) when the scene already has an object named "SingletonManager" of
  /// its own.
  static SingletonManager* Instance();
  /// Creates the host unless there is one or the name is taken.
  static void CreateInstance();

  /// The single T under the host, created on its own child object on first
  /// request; null (with an error line) when there is no host.
  template <class T>
  static T* AddComponent() {
    SingletonManager* host = Instance();
    if (!host) {
      ReportNoHost(T::Type().FullName());
      return nullptr;
    }
    engine::SceneObject& hostObject = host->gameObject();
    if (T* existing = hostObject.GetComponentInChildren<T>()) return existing;
    engine::SceneObject& child = hostObject.scene().CreateObject(T::Type().FullName());
    T& hosted = child.AddComponent<T>();
    child.SetParent(&hostObject, true);
    return &hosted;
  }

 private:
  static void ReportNoHost(const std::string& typeName);
};
