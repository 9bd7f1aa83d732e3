// The local profile provider with its login dialog: asking once and
// remembering, cancelling, logging out, the profile answer and the copied
// share link; every callback comes in a later frame than its call.
#include "services/sdk/local_profile_provider.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/platform/text_services.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "screens/ui_kit/screen_note.h"
#include "services/social_login.h"
#include "services/sdk/avatar_address.h"
#include "services/sdk/login_dialog.h"
#include "tests/support/ui_scene.h"

namespace {

using namespace Kivo::NativePlugin;

/// A provider with a bare dialog (field, OK, hint, four avatar marks) and a note.
struct ProviderWorld : testing_support::UiScene {
  engine::MemoryTextServices text;
  LocalProfileProvider* provider = nullptr;
  LoginDialog* dialog = nullptr;
  engine::InputField* field = nullptr;
  engine::Button* ok = nullptr;
  ScreenNote* note = nullptr;

  // The scene outlives the members: a field switched off at its end must not reach them.
  ~ProviderWorld() { scene.Provide<engine::TextServices>(nullptr); }

  // The window and the note panel are switched off only after their parts are built and wired, so
  // a test starts with both hidden. The last Run passes one frame before the test makes its first
  // call.
  ProviderWorld() {
    scene.Provide<engine::TextServices>(&text);
    engine::SceneObject& canvas = MakeCanvas();
    dialog = &canvas.AddComponent<LoginDialog>();
    engine::SceneObject& window = scene.CreateObject("Window", &canvas);
    dialog->window = &window;
    field = &MakeImage("Field", window, {0, 0, 400, 100}).AddComponent<engine::InputField>();
    dialog->nameField = field;
    ok = &MakeImage("Ok", window, {500, 0, 100, 100}).AddComponent<engine::Button>();
    dialog->okButton = ok;
    dialog->hint = &scene.CreateObject("Hint", &window).AddComponent<engine::Text>();
    for (int i = 0; i < kAvatarCount; ++i) dialog->avatarMarks.push_back(&scene.CreateObject("Mark", &window));
    window.SetActive(false);
    note = &canvas.AddComponent<ScreenNote>();
    engine::SceneObject& notePanel = scene.CreateObject("Note", &canvas);
    note->panel = &notePanel;
    note->label = &notePanel.AddComponent<engine::Text>();
    notePanel.SetActive(false);
    provider = &scene.CreateObject("Hub").AddComponent<LocalProfileProvider>();
    provider->dialog = dialog;
    provider->note = note;
    Run(1);
  }

  /// Starts a login and records its result when it comes.
  void Login(std::optional<LoginResult>& result) {
    // The answer is written through a reference, so the caller's optional has to live until the
    // callback has run. Until then it is empty, which is how a test tells an open login from a
    // cancelled one.
    provider->LogInWithReadPermissions({"public_profile", "email"}, [&result](const LoginResult& r) { result = r; });
  }
  // Feeds the text in as player input instead of setting the field, so the name field must hold
  // the focus. The frame that follows lets the dialog take in the new text before a test looks at
  // it.
  void Type(const std::string& s) {
    input.TextInput(s);
    Run(1);
  }
  // Both edges of the key come before the same frame, so one call is one complete tap.
  void Press(engine::Key key) {
    input.KeyDown(key);
    input.KeyUp(key);
    Run(1);
  }
  /// The profile query's answer, delivered a frame later.
  GraphResult Query(const std::string& path) {
    std::optional<GraphResult> answer;
    // Copies the result out of the pointer, because the checks read it after the callback has
    // returned.
    provider->API(path, HttpMethod::GET, [&answer](const GraphResult* r) { answer = *r; });
    EXPECT_FALSE(answer) << "answered inside the call";
    Run(1);
    EXPECT_TRUE(answer);
    // With no answer the expectation above has already failed; the empty result lets the test go
    // on without reading an empty optional.
    return answer.value_or(GraphResult{});
  }
};

TEST(LocalProfileProviderTest, InitialisationSucceedsInTheNextFrame) {
  ProviderWorld w;
  bool done = false;
  w.provider->Init([&done] { done = true; }, nullptr);
  EXPECT_FALSE(done);
  EXPECT_FALSE(w.provider->IsInitialized());
  w.Run(1);
  EXPECT_TRUE(done);
  EXPECT_TRUE(w.provider->IsInitialized());
}

TEST(LocalProfileProviderTest, TheFirstLoginAsksThenTheProfileIsRemembered) {
  ProviderWorld w;
  std::optional<LoginResult> result;
  w.Login(result);
  ASSERT_TRUE(w.dialog->isOpen());
  w.Run(1);
  EXPECT_TRUE(w.field->isEditing()) << "the name field is focused when the dialog opens";
  EXPECT_TRUE(w.text.textInputActive());
  EXPECT_FALSE(w.ok->interactable);
  // The spaces around the name are there on purpose: the profile query further down expects
  // first_name to be exactly "Ada".
  w.Type(" Ada ");
  EXPECT_TRUE(w.ok->interactable);
  w.dialog->ChooseAvatar(2);
  w.Press(engine::Key::Return);  // Return is OK
  EXPECT_FALSE(w.dialog->isOpen());
  ASSERT_TRUE(result);
  EXPECT_FALSE(result->Cancelled);
  EXPECT_TRUE(w.provider->IsLoggedIn());
  const auto token = w.provider->CurrentAccessToken();
  ASSERT_TRUE(token);
  EXPECT_EQ(token->Permissions, (std::vector<std::string>{"public_profile", "email"}));
  EXPECT_EQ(token->UserId.size(), 36u);

  const GraphResult answer = w.Query(SocialLogin::const_profileQuery);
  EXPECT_EQ(answer.Error, "");
  EXPECT_EQ(answer.ResultDictionary["first_name"], "Ada");
  EXPECT_EQ(answer.ResultDictionary["id"], token->UserId);
  EXPECT_EQ(answer.ResultDictionary["picture"]["data"]["url"], AvatarAddress(2, "embedded"));
  // The answer holds the profile twice, as text and parsed; both forms have to agree.
  EXPECT_EQ(nlohmann::json::parse(answer.RawResult), answer.ResultDictionary);

  // The next run (a new provider on the same store) logs in without asking, as the same profile.
  ProviderWorld next;
  // Only the profile record is carried over, not the one under const_keyProfileIds, so that record
  // alone must be enough to log in with the same id.
  next.prefs.SetString(LocalProfileProvider::const_keyProfile, w.prefs.GetString(LocalProfileProvider::const_keyProfile));
  std::optional<LoginResult> again;
  next.Login(again);
  EXPECT_FALSE(next.dialog->isOpen());
  next.Run(1);
  ASSERT_TRUE(again);
  EXPECT_TRUE(next.provider->IsLoggedIn());
  EXPECT_EQ(next.provider->CurrentAccessToken()->UserId, token->UserId);
}

TEST(LocalProfileProviderTest, ReturnOnAnInvalidNameKeepsTheDialogAndTheFocus) {
  ProviderWorld w;
  std::optional<LoginResult> result;
  w.Login(result);
  w.Run(1);
  // Three spaces leave nothing to call the player by, so the hint still asks for a name and OK
  // stays off.
  w.Type("   ");
  EXPECT_FALSE(w.ok->interactable);
  EXPECT_EQ(w.dialog->hint->text, "Type your name");
  w.Press(engine::Key::Return);
  // Calls the handler directly as well, since the button's interactable flag does not guard a call
  // made from code.
  w.dialog->Ok();
  w.Run(2);
  EXPECT_TRUE(w.dialog->isOpen());
  EXPECT_TRUE(w.field->isEditing());
  EXPECT_FALSE(result);
}

TEST(LocalProfileProviderTest, CancelEscapeAndClosingEndTheLoginWithNoUser) {
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    ProviderWorld w;
    std::optional<LoginResult> first, second;
    w.Login(first);
    w.Login(second);  // a second login while the dialog is up ends with the same answer
    w.Run(1);
    w.Type("Ada");
    if (way == 0) w.dialog->Cancel();
    if (way == 1) w.Press(engine::Key::Escape);
    if (way == 2) w.dialog->gameObject().SetActive(false);
    w.Run(1);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->Cancelled);
    EXPECT_TRUE(second->Cancelled);
    EXPECT_FALSE(w.provider->IsLoggedIn());
    EXPECT_FALSE(w.prefs.HasKey(LocalProfileProvider::const_keyProfile));
  }
}

TEST(LocalProfileProviderTest, LogOutForgetsTheProfileSoTheNextLoginAsksAgain) {
  ProviderWorld w;
  w.prefs.SetString(LocalProfileProvider::const_keyProfile, R"({"id":"p-1","name":"Ada","avatar":1})");
  // The profile was stored after the provider was built, yet it counts as logged in, so a value
  // read once at creation would not do.
  EXPECT_TRUE(w.provider->IsLoggedIn());
  w.provider->LogOut();
  EXPECT_FALSE(w.provider->IsLoggedIn());
  EXPECT_FALSE(w.provider->CurrentAccessToken());
  std::optional<LoginResult> result;
  w.Login(result);
  EXPECT_TRUE(w.dialog->isOpen());
}

TEST(LocalProfileProviderTest, ANameLoggedInAgainIsTheSameProfileAndANewNameANewOne) {
  ProviderWorld w;
  // A profile remembered from before ids were kept by name.
  w.prefs.SetString(LocalProfileProvider::const_keyProfile, R"({"id":"p-1","name":"Ada","avatar":1})");
  // The id list is unreadable from the start; logins must still work and build a usable one.
  w.prefs.SetString(LocalProfileProvider::const_keyProfileIds, "damaged");
  const auto loginAs = [&w](const std::string& name) {
    // Logs out first, because a remembered profile would log in without opening the dialog and the
    // typed name would go nowhere.
    w.provider->LogOut();
    std::optional<LoginResult> result;
    w.Login(result);
    w.Type(name);
    w.Press(engine::Key::Return);
    EXPECT_TRUE(result && !result->Cancelled) << name;
    return w.provider->CurrentAccessToken().value_or(AccessToken{}).UserId;
  };
  const std::string cyd = loginAs("Cyd");
  EXPECT_NE(cyd, "p-1");
  // This name has not been typed before: its id has to be carried over from the profile that was
  // in the store at the start.
  EXPECT_EQ(loginAs("Ada"), "p-1");
  EXPECT_EQ(loginAs("Cyd"), cyd);
  EXPECT_NE(loginAs("ada"), "p-1") << "another name, another profile";
}

TEST(LocalProfileProviderTest, ADamagedStoredProfileIsNoProfile) {
  // In turn: broken JSON, an empty name, an avatar number beyond the four marks, no id, and an
  // array where an object is needed.
  for (const char* stored : {"{", R"({"id":"p","name":"","avatar":1})", R"({"id":"p","name":"Ada","avatar":9})",
                             R"({"name":"Ada","avatar":1})", R"(["Ada"])"}) {
    SCOPED_TRACE(stored);
    ProviderWorld w;
    w.prefs.SetString(LocalProfileProvider::const_keyProfile, stored);
    EXPECT_FALSE(w.provider->IsLoggedIn());
    std::optional<LoginResult> result;
    w.Login(result);
    EXPECT_TRUE(w.dialog->isOpen());
  }
}

TEST(LocalProfileProviderTest, OnlyTheProfileQueryOfALoggedInPlayerIsAnswered) {
  ProviderWorld w;
  EXPECT_EQ(w.Query(SocialLogin::const_profileQuery).Error, "Not logged in");
  w.prefs.SetString(LocalProfileProvider::const_keyProfile, R"({"id":"p-1","name":"Ada","avatar":1})");
  EXPECT_NE(w.Query("me/friends").Error, "");
  // Starts with "me" like the real query but asks for other fields, so matching on the first part
  // of the path is not enough.
  EXPECT_NE(w.Query("me?fields=id").Error, "");
  EXPECT_EQ(w.Query(SocialLogin::const_profileQuery).Error, "");
}

TEST(LocalProfileProviderTest, ShareAndInviteCopyTheLinkAndSaySo) {
  ProviderWorld w;
  bool shared = false;
  // The two empty strings leave no trace on the clipboard: it holds the link, a line break and the
  // picture address.
  w.provider->ShareLink({"https://store.example/app"}, "", "", {"https://pics.example/a.png"},
                        [&shared](const ShareResult& r) { shared = r.Error.empty(); });
  EXPECT_EQ(w.text.ClipboardText(), "https://store.example/app\nhttps://pics.example/a.png");
  EXPECT_TRUE(w.note->isShowing());
  EXPECT_EQ(w.note->label->text, "Link copied");
  EXPECT_EQ(w.provider->sharesOpened(), 1);
  // The copy is done inside the call, but the callback still waits for the next frame.
  EXPECT_FALSE(shared);
  w.Run(1);
  EXPECT_TRUE(shared);

  w.provider->AppInvite({"https://app.example/invite"}, {"https://pics.example/a.png"}, [](const ShareResult&) {});
  EXPECT_EQ(w.text.ClipboardText(), "https://app.example/invite\nhttps://pics.example/a.png");
  EXPECT_EQ(w.provider->sharesOpened(), 1) << "an invitation is no share";
  w.RunSeconds(2.5f);
  EXPECT_FALSE(w.note->isShowing());
}

}  // namespace
