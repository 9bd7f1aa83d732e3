// The text field's editing: the caret, erasing around it, paste, and the
// platform's text input following the focus.
#include "engine/ui/input_field.h"

#include <gtest/gtest.h>

#include "engine/platform/text_services.h"
#include "engine/ui/text.h"
#include "tests/support/ui_scene.h"

namespace {

using engine::Key;

// World with one focused-on-demand field. The caret shows as a "|" in the child Text, while the
// field's own text() stays free of it, so the tests can check both.
struct FieldWorld : testing_support::UiScene {
  engine::MemoryTextServices platform;
  engine::InputField* field = nullptr;
  engine::Text* shown = nullptr;

  // The scene outlives the members: a field switched off at its end must not reach them.
  ~FieldWorld() { scene.Provide<engine::TextServices>(nullptr); }

  // The services are provided before the field is added, and the label is linked before the first
  // frame runs.
  FieldWorld() {
    scene.Provide<engine::TextServices>(&platform);
    engine::SceneObject& o = MakeImage("field", MakeCanvas(), {0, 0, 400, 100});
    field = &o.AddComponent<engine::InputField>();
    shown = &scene.CreateObject("text", &o).AddComponent<engine::Text>();
    field->textComponent = shown;
    Run(1);
  }
  // Press and release both arrive before the single frame runs, so a key that is already up again
  // must still count.
  void Press(Key key) {
    input.KeyDown(key);
    input.KeyUp(key);
    Run(1);
  }
  void Type(const std::string& s) {
    input.TextInput(s);
    Run(1);
  }
};

TEST(InputFieldTest, EditsAtTheCaret) {
  FieldWorld w;
  w.field->ActivateInputField();
  w.Type("h\xC3\xA9llo");  // one two-byte character
  struct Step {
    Key key;
    const char* typed;
    const char* text;
    const char* shown;
  };
  // Each row starts from the state the previous one left, so the order matters. Erasing and moving
  // go by whole characters: Delete at "h|élo" takes both bytes of é. Delete at the end and
  // Backspace at the start change nothing.
  const Step steps[] = {
      {Key::Left, nullptr, "h\xC3\xA9llo", "h\xC3\xA9ll|o"},
      {Key::Backspace, nullptr, "h\xC3\xA9lo", "h\xC3\xA9l|o"},
      {Key::Home, nullptr, "h\xC3\xA9lo", "|h\xC3\xA9lo"},
      {Key::Right, nullptr, "h\xC3\xA9lo", "h|\xC3\xA9lo"},
      {Key::Delete, nullptr, "hlo", "h|lo"},
      {Key::Unknown, "\xD0\x96", "h\xD0\x96lo", "h\xD0\x96|lo"},
      {Key::End, nullptr, "h\xD0\x96lo", "h\xD0\x96lo|"},
      {Key::Delete, nullptr, "h\xD0\x96lo", "h\xD0\x96lo|"},
      {Key::Home, nullptr, "h\xD0\x96lo", "|h\xD0\x96lo"},
      {Key::Backspace, nullptr, "h\xD0\x96lo", "|h\xD0\x96lo"},
  };
  for (const Step& s : steps) {
    if (s.typed) w.Type(s.typed);
    else w.Press(s.key);
    EXPECT_EQ(w.field->text(), s.text);
    EXPECT_EQ(w.shown->text, s.shown);
  }
}

TEST(InputFieldTest, PasteInsertsTheClipboardOnOneLineWithinTheLimit) {
  FieldWorld w;
  w.field->characterLimit = 8;
  w.field->ActivateInputField();
  w.Type("ab");
  w.Press(Key::Left);
  // Line breaks and the tab are dropped, leaving XYZ1234567. With "ab" already there the limit of
  // 8 has room for 6 more, so XYZ123 goes in between a and b.
  w.platform.SetClipboardText("X\nY\tZ\r\n1234567");
  w.Press(Key::Paste);
  EXPECT_EQ(w.field->text(), "aXYZ123b");
}

TEST(InputFieldTest, TextInputFollowsTheFocus) {
  FieldWorld w;
  EXPECT_FALSE(w.platform.textInputActive());
  w.Type("lost");
  EXPECT_EQ(w.field->text(), "");
  w.field->ActivateInputField();
  w.Run(1);
  EXPECT_TRUE(w.platform.textInputActive());
  EXPECT_TRUE(w.field->isEditing());
  w.Type("ok");
  w.Press(Key::Return);
  EXPECT_FALSE(w.field->isEditing());
  EXPECT_FALSE(w.platform.textInputActive());
  EXPECT_EQ(w.shown->text, "ok") << "no caret once the edit ends";

  w.field->ActivateInputField();
  w.Run(1);
  // No frame runs before the next check, so switching the object off must itself release the text
  // input.
  w.field->gameObject().SetActive(false);
  EXPECT_FALSE(w.platform.textInputActive()) << "a field switched off while editing gives the keyboard back";
}

}  // namespace
