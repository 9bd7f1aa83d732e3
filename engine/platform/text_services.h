// What the platform offers for text: the clipboard, and text input mode,
// which on touch devices brings up the on-screen keyboard. While it is on,
// the edited field tells the platform what it holds and where it is, so
// that an editor of the platform's own (the browser page's text box under a
// phone's keyboard) can follow it. The window provides the real ones;
// headless runs keep the clipboard and the field's state in memory.
#pragma once

#include <string>

#include "engine/core/math.h"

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
  /// The edited field's text, split at its caret, whenever it changes.
  virtual void ShowEditedText(const std::string& beforeCaret, const std::string& afterCaret) = 0;
  /// Where the edited field is, in pixels from the screen's top-left.
  virtual void SetTextInputRect(const Rect& pixels) = 0;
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
  void ShowEditedText(const std::string& beforeCaret, const std::string& afterCaret) override {
    edited_ = beforeCaret + '|' + afterCaret;
  }
  void SetTextInputRect(const Rect& pixels) override { rect_ = pixels; }
  /// The edited field's text as last shown, with '|' at the caret.
  const std::string& editedText() const { return edited_; }
  const Rect& textInputRect() const { return rect_; }

 private:
  std::string clipboard_;
  std::string edited_;
  Rect rect_;
  bool active_ = false;
};

}  // namespace engine
