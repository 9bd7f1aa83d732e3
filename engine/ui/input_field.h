// A one-line text field. While it is the selected element it takes typing:
// text typed on the keyboard or an on-screen keyboard (SDL text input,
// through Input) goes in at the caret up to the character limit; Backspace
// and Delete erase around the caret, Left, Right, Home and End move it, the
// paste chord inserts the clipboard's text (line breaks and other control
// characters dropped), and Return ends the edit (onEndEdit; the field is
// deselected). The text shows in its text component, with the caret while
// editing. Selecting the field turns the platform's text input on (the
// on-screen keyboard where there is one); deselecting turns it off.
#pragma once

#include <string>

#include "engine/core/callback_list.h"
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"

namespace engine {

class Text;

class InputField : public Selectable {
  ENGINE_REFLECTED
 public:
  /// Shown at the caret while the field is edited.
  static constexpr const char* kCaret = "|";

  Ref<Text> textComponent;
  /// 0: no limit. Counted in characters (UTF-8 code points).
  int characterLimit = 0;
  CallbackList<std::string> onValueChanged;
  CallbackList<std::string> onEndEdit;

  const std::string& text() const { return text_; }
  /// Replaces the text; the caret goes to its end.
  void SetText(std::string text);
  /// The caret's place, in bytes from the start (always between characters).
  size_t caretPosition() const { return caret_; }
  bool isEditing() const { return editing_; }
  /// Selects the field (and so starts editing it in the next frame).
  void ActivateInputField();

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void SetEditing(bool on);
  void Insert(const std::string& typed);
  void ShowText();

  std::string text_;
  size_t caret_ = 0;
  bool editing_ = false;
};

}  // namespace engine
