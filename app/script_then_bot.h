// An input script and the bot together: in a frame with a script command the
// script plays (a login, a menu choice), in every other frame the bot does,
// while a scripted drag under way goes on.
#pragma once

#include <memory>

#include "app/bot/bot_player.h"
#include "app/script_player.h"

class ScriptThenBot : public FrameDriver {
 public:
  ScriptThenBot(std::unique_ptr<ScriptPlayer> script, std::unique_ptr<BotPlayer> bot)
      : script_(std::move(script)), bot_(std::move(bot)) {}

  void BeforeFrame(int64_t frame) override {
    if (script_->HasCommandAt(frame)) {
      script_->BeforeFrame(frame);
    } else {
      script_->AdvanceDrags();
      bot_->BeforeFrame(frame);
    }
  }

 private:
  std::unique_ptr<ScriptPlayer> script_;
  std::unique_ptr<BotPlayer> bot_;
};
