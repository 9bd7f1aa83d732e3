#include "app/report.h"

nlohmann::json BuildReport(engine::Runtime& runtime, int64_t frames) {
  const engine::Time& time = runtime.scene().time();
  return {
      {"frames", frames},
      {"time", time.timeSinceLevelLoad()},
      {"timeScale", time.timeScale()},
  };
}
