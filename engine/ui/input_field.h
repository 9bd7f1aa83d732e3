// A one-line text field: while it is the selected element, text typed on
// the keyboard (SDL text input, through Input) is appended up to the
// character limit, Backspace removes the last character and Return ends the
// edit (onEndEdit, and the field is deselected). The text shows in its text
// component.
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
  Ref<Text> textComponent;
  /// 0: no limit. Counted in characters (UTF-8 code points).
  int characterLimit = 0;
  CallbackList<std::string> onValueChanged;
  CallbackList<std::string> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(std::string text);

 protected:
  void Update() override;

 private:
  std::string text_;
};

}  // namespace engine
