// What the platform offers for text: the clipboard, and text input mode,
// which on touch devices brings up the on-screen keyboard. The window
// provides the real ones; headless runs keep the clipboard in memory.
#pragma once

#include <string>

namespace engine {

class TextServices {
 public:
  virtual ~TextServices() = default;
  /// False when the platform refused the text.
  virtual bool SetClipboardText(const std::string& utf8) = 0;
  /// The clipboard's text, or "" when it holds none.
  virtual std::string ClipboardText() const = 0;
  /// A text field takes typing: typed text arrives through Input, and an
  /// on-screen keyboard shows where the platform has one.
  virtual void StartTextInput() = 0;
  virtual void StopTextInput() = 0;
  virtual bool textInputActive() const = 0;
};

/// The clipboard of a run without a window.
class MemoryTextServices : public TextServices {
 public:
  bool SetClipboardText(const std::string& utf8) override {
    clipboard_ = utf8;
    return true;
  }
  std::string ClipboardText() const override { return clipboard_; }
  void StartTextInput() override { active_ = true; }
  void StopTextInput() override { active_ = false; }
  bool textInputActive() const override { return active_; }

 private:
  std::string clipboard_;
  bool active_ = false;
};

}  // namespace engine
