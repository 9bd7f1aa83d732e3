/*
 * Edits a UTF-8 string at a caret counted in bytes. Update first matches the editing state to the
 * selection, then applies the frame's input in a fixed order: typed text, paste, erasing, caret
 * moves, Return. It compares the result with the text and caret from before, so listeners hear of
 * a frame's net change once. The boundary helpers move the caret by whole characters.
 */
#include "engine/ui/input_field.h"

#include "engine/core/reflection_json.h"
#include "engine/input/input.h"
#include "engine/platform/text_services.h"
#include "engine/scene/scene.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx. In "é" (C3 A9) only A9 matches, so it counts as
// one character.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

size_t CodePoints(const std::string& s) {
  size_t n = 0;
  for (char c : s)
    if (!IsContinuation(c)) ++n;
  return n;
}

// In "aé" (3 bytes), from 3 it steps to 2, a continuation byte, and then to 1, where "é" starts.
size_t PreviousBoundary(const std::string& s, size_t at) {
  if (at == 0) return 0;
  --at;
  while (at > 0 && IsContinuation(s[at])) --at;
  return at;
}

size_t NextBoundary(const std::string& s, size_t at) {
  if (at >= s.size()) return s.size();
  ++at;
  while (at < s.size() && IsContinuation(s[at])) ++at;
  return at;
}

/// A one-line field takes no control characters (pasted line breaks, tabs).
std::string WithoutControls(const std::string& s) {
  std::string out;
  for (char c : s) {
    // As unsigned values, the bytes of multi-byte characters are 0x80 or more and are kept; a
    // signed char could make them negative and drop them.
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u != 0x7F) out.push_back(c);
  }
  return out;
}

}  // namespace

const TypeInfo& InputField::Type() {
  static const TypeInfo info = TypeInfo::Describe<InputField>("engine.InputField")
                                   .Base(Selectable::Type())
                                   .Operation("ActivateInputField", &InputField::ActivateInputField)
                                   .Field("characterLimit", &InputField::characterLimit);
  return info;
}

void InputField::SetText(std::string text) {
  caret_ = text.size();
  // The caret may have moved, so the text is shown again, but listeners are not told of an
  // unchanged value.
  if (text == text_) {
    ShowText();
    return;
  }
  text_ = std::move(text);
  ShowText();
  onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
  if (EventSystem* events = scene().Service<EventSystem>()) events->SetSelectedGameObject(&gameObject());
}

void InputField::ShowText() {
  Text* t = textComponent.Get();
  if (!t) return;
  // The caret mark goes only into the component's text, not into text_.
  t->text = editing_ ? text_.substr(0, caret_) + kCaret + text_.substr(caret_) : text_;
}

void InputField::SetEditing(bool on) {
  // Update calls this every frame; the platform must hear only of changes.
  if (editing_ == on) return;
  editing_ = on;
  if (TextServices* platform = scene().Service<TextServices>()) {
    if (on) platform->StartTextInput();
    else platform->StopTextInput();
  }
  ShowText();
}

void InputField::OnDisable() {
  SetEditing(false);
  Selectable::OnDisable();
}

void InputField::Insert(const std::string& typed) {
  for (size_t i = 0; i < typed.size();) {
    size_t len = 1;
    while (i + len < typed.size() && IsContinuation(typed[i + len])) ++len;
    // Checked before each character, so long input is cut, not refused: with a limit of 5, "xyz"
    // typed into "abc" adds "xy".
    if (characterLimit > 0 && CodePoints(text_) >= static_cast<size_t>(characterLimit)) break;
    text_.insert(caret_, typed, i, len);
    caret_ += len;
    i += len;
  }
}

void InputField::Update() {
  const Input* input = scene().Service<Input>();
  // Losing the selection or interactable ends the edit here without onEndEdit, which only Return
  // invokes.
  SetEditing(input && interactable && isSelected());
  if (!editing_) return;
  const std::string before = text_;
  const size_t caretBefore = caret_;
  Insert(input->inputString());
  if (input->GetKeyDown(Key::Paste))
    if (const TextServices* platform = scene().Service<TextServices>()) Insert(WithoutControls(platform->ClipboardText()));
  if (input->GetKeyDown(Key::Backspace) && caret_ > 0) {
    const size_t from = PreviousBoundary(text_, caret_);
    text_.erase(from, caret_ - from);
    caret_ = from;
  }
  if (input->GetKeyDown(Key::Delete) && caret_ < text_.size()) text_.erase(caret_, NextBoundary(text_, caret_) - caret_);
  if (input->GetKeyDown(Key::Left)) caret_ = PreviousBoundary(text_, caret_);
  if (input->GetKeyDown(Key::Right)) caret_ = NextBoundary(text_, caret_);
  if (input->GetKeyDown(Key::Home)) caret_ = 0;
  if (input->GetKeyDown(Key::End)) caret_ = text_.size();
  if (text_ != before || caret_ != caretBefore) ShowText();
  if (text_ != before) onValueChanged.Invoke(text_);
  if (input->GetKeyDown(Key::Return)) {
    // Deselected first, so that a listener may select the field again.
    if (EventSystem* events = scene().Service<EventSystem>()) events->SetSelectedGameObject(nullptr);
    // Ended now, not in the next Update, so the caret is gone from the display before onEndEdit
    // runs.
    SetEditing(false);
    onEndEdit.Invoke(text_);
  }
}

}  // namespace engine
