#include "engine/ui/input_field.h"

#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

size_t CodePoints(const std::string& s) {
  size_t n = 0;
  for (char c : s)
    if (!IsContinuation(c)) ++n;
  return n;
}

void PopCodePoint(std::string& s) {
  while (!s.empty() && IsContinuation(s.back())) s.pop_back();
  if (!s.empty()) s.pop_back();
}

}  // namespace

const TypeInfo& InputField::Type() {
  static const TypeInfo info = TypeInfo::Describe<InputField>("engine.InputField")
                                   .Base(Selectable::Type())
                                   .Field("characterLimit", &InputField::characterLimit);
  return info;
}

void InputField::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  if (Text* t = textComponent.Get()) t->text = text_;
  onValueChanged.Invoke(text_);
}

void InputField::Update() {
  const Input* input = scene().Service<Input>();
  if (!input || !interactable || !isSelected()) return;
  std::string next = text_;
  const std::string& typed = input->inputString();
  for (size_t i = 0; i < typed.size();) {
    size_t len = 1;
    while (i + len < typed.size() && IsContinuation(typed[i + len])) ++len;
    if (characterLimit > 0 && CodePoints(next) >= static_cast<size_t>(characterLimit)) break;
    next.append(typed, i, len);
    i += len;
  }
  if (input->GetKeyDown(Key::Backspace)) PopCodePoint(next);
  SetText(std::move(next));
  if (input->GetKeyDown(Key::Return)) {
    onEndEdit.Invoke(text_);
    if (EventSystem* events = EventSystem::current()) events->SetSelectedGameObject(nullptr);
  }
}

}  // namespace engine
