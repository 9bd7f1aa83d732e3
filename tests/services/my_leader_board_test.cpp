// The leaderboard panel on a stand-in backend: the answer's entries in the
// rows and the `me` row, the notice, the content's height, entries that
// cannot be read, the player's standing and a board where the player is
// alone, the leaderboard button's login and wait, and the rows' avatar
// downloads.
#include "services/my_leader_board.h"

#include <atomic>
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/io/web_requests.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_assets.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/base64.h"
#include "screens/ui_kit/popup.h"
#include "services/sdk/social_sdk.h"
#include "services/social_login.h"
#include "services/backend_login.h"
#include "services/item_leader_board.h"
#include "services/login_state.h"
#include "services/plugin_persistent.h"
#include "services/service_button.h"
#include "tests/services/scripted_social_sdk.h"
#include "tests/support/http_test_server.h"
#include "tests/support/picture_files.h"
#include "tests/support/scripted_backend.h"
#include "tests/support/test_scene.h"

namespace {

using Kivo::NativePlugin::SocialLogin;
using testing_support::ScriptedSocialSdk;

// The colour that each row's picture starts with. A picture still in this colour shows that no
// download has been applied to the row.
constexpr engine::Color kPlaceholder = engine::Color::Rgba8(90, 70, 130);

// Builds one answer entry as the backend sends it: the rank beside a JSON object with the four
// fields the board reads. The avatar address is stored as Base64 in IMAGE, so the board has to
// decode it before use.
sdk::LeaderboardEntry Entry(int rank, const std::string& name, int score, const std::string& userId,
                            const std::string& avatar = "http://127.0.0.1:9/none.png") {
  return {rank, {{"NAME", name}, {"SCORE", score}, {"IMAGE", engine::Base64Encode(avatar)}, {"userId", userId}}};
}

// The fixture builds the whole panel by hand: a hub with the board and the social login, the
// backend login, the rows, the notices and the leaderboard button. Tests script the backend's
// answer, start a load directly or through the button, and read back what the panel shows.
struct MyLeaderBoardTest : testing::Test {
  engine::Log::Capture log;
  testing_support::ScriptedBackend backend;
  ScriptedSocialSdk social;
  testing_support::TestScene t;
  LoginState& login = t.scene.session().Get<LoginState>();
  MyLeaderBoard* board = nullptr;
  Kivo::ServiceButton* button = nullptr;

  // The number of rows is a parameter so that a derived fixture can build a board with fewer rows
  // than the answer has entries.
  explicit MyLeaderBoardTest(int rows = 10) {
    t.scene.Provide<sdk::BackendSdk>(&backend);
    t.scene.AddSystem(backend);
    engine::Scene::BuildScope scope(t.scene);
    engine::SceneObject& hub = t.scene.CreateObject("Hub");
    board = &hub.AddComponent<MyLeaderBoard>();
    hub.AddComponent<SocialLogin>().sdk = &social;
    hub.AddComponent<Kivo::NativePlugin::PluginPersistent>();
    t.scene.CreateObject("BackendLogin").AddComponent<BackendLogin>();

    engine::SceneObject& panel = t.scene.CreateObject("Panel");
    engine::UiRect(panel);
    engine::SceneObject& content = t.scene.CreateObject("Content", &panel);
    // Stretched across the panel, as scroll content is.
    engine::RectTransform& contentRect = engine::UiRect(content);
    // The anchors span the full width at the parent's top edge, so sizeDelta.x of 0 means as wide
    // as the panel and sizeDelta.y is the height itself.
    contentRect.anchorMin = {0, 1};
    contentRect.anchorMax = {1, 1};
    contentRect.pivot = {0.5f, 1};
    contentRect.anchoredPosition = {0, 300};  // scrolled down
    // The starting height of 500 matches none of the heights a load computes in these tests, so an
    // untouched height can be told from a rewritten one.
    contentRect.sizeDelta = {0, 500};
    board->content = &engine::UiRect(content);
    for (int i = 0; i < rows; ++i) board->otherPlayers.push_back(&Row(content, "Row" + std::to_string(i)));
    // The player's own row hangs under the panel and not under the scrolled content, which is why
    // it does not count in the content's height.
    board->me = &Row(panel, "Me");
    board->me->SetText("name", "YOU");
    board->notfound = &t.scene.CreateObject("NoScores", &panel);
    board->connecting = &t.scene.CreateObject("Connecting", &panel);
    board->unreachable = &t.scene.CreateObject("Unreachable", &panel);
    board->alone = &t.scene.CreateObject("Alone", &panel);
    board->standing = &t.scene.CreateObject("Standing", &panel).AddComponent<engine::Text>();
    board->leaderBoardPanel = &panel;
    // The panel starts closed, so a test that finds it active knows that the load opened it.
    panel.SetActive(false);
    button = &t.scene.CreateObject("LeaderboardButton").AddComponent<Kivo::ServiceButton>();
  }
  // The scene must drop the backend in the destructor body, while both are still alive.
  ~MyLeaderBoardTest() override { t.scene.RemoveSystem(backend); }

  // The children's names matter: the texts are looked up as rank, name and score, and the picture
  // is expected as the first child of avatar.
  ItemLeaderBoard& Row(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject& row = t.scene.CreateObject(name, &parent);
    for (const char* text : {"rank", "name", "score"}) t.scene.CreateObject(text, &row).AddComponent<engine::Text>();
    engine::SceneObject& avatar = t.scene.CreateObject("avatar", &row);
    t.scene.CreateObject("picture", &avatar).AddComponent<engine::Image>().color = kPlaceholder;
    return row.AddComponent<ItemLeaderBoard>();
  }

  /// The rows shown, as "rank name score".
  std::vector<std::string> Shown() const {
    // Hidden rows are skipped because they may still hold texts from an earlier load; the
    // remaining rows keep the order of otherPlayers.
    std::vector<std::string> out;
    for (const auto& row : board->otherPlayers)
      if (row->gameObject().activeSelf())
        out.push_back(row->GetText("rank") + " " + row->GetText("name") + " " + row->GetText("score"));
    return out;
  }
  bool MeShown() const { return board->me->gameObject().activeSelf(); }
  bool NoticeShown() const { return board->notfound->activeSelf(); }
  float ContentHeight() const { return board->content->sizeDelta.y; }
  void Load() {
    // This call starts the request, and the answer arrives while the scene runs afterwards. Tests
    // that need to act between the two call loadLeaderBoard themselves.
    board->loadLeaderBoard();
    t.Run(2);
  }
};

TEST_F(MyLeaderBoardTest, AnEmptyAnswerLeavesTheNoticeAndNoRows) {
  Load();
  EXPECT_EQ(backend.leaderboardRequests, (std::vector<std::pair<std::string, int>>{{"Score_LeaderBoard", 10}}));
  EXPECT_TRUE(board->leaderBoardPanel->activeSelf());
  EXPECT_TRUE(NoticeShown());
  EXPECT_TRUE(Shown().empty());
  EXPECT_FALSE(MeShown());
  // The height is 100 for each listed entry less 20, so an empty list gives 0 * 100 - 20 = -20.
  EXPECT_EQ(ContentHeight(), -20);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "Found Leaderboard Data..."), 1u);
}

TEST_F(MyLeaderBoardTest, TheOwnEntryGoesToTheMeRowAndTheOthersFillTheRowsInStableRankOrder) {
  // The entry whose userId equals this one goes to the player's own row and is left out of the
  // list, so ten entries fill nine rows.
  login.userId = "me";
  // Ten entries out of order; two share rank 4 and keep the answer's order.
  backend.leaderboard = {Entry(6, "Fay", 60, "f"),  Entry(2, "Bo", 200, "b"), Entry(4, "Dee", 90, "d"),
                         Entry(1, "Ann", 300, "a"), Entry(4, "Eve", 90, "e"), Entry(3, "Me", 150, "me"),
                         Entry(9, "Ida", 9, "i"),   Entry(7, "Gus", 50, "g"), Entry(8, "Hal", 10, "h"),
                         Entry(10, "Jo", 5, "j")};
  Load();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"1 Ann 300", "2 Bo 200", "4 Dee 90", "4 Eve 90", "6 Fay 60", "7 Gus 50",
                                               "8 Hal 10", "9 Ida 9", "10 Jo 5"}));
  ASSERT_TRUE(MeShown());
  EXPECT_EQ(board->me->GetText("rank"), "3");
  EXPECT_EQ(board->me->GetText("score"), "150");
  // The name put there while the panel was built has to survive; the load fills in rank and score
  // but not the entry's name, which is Me.
  EXPECT_EQ(board->me->GetText("name"), "YOU");
  EXPECT_FALSE(NoticeShown());
  // Nine listed entries give 9 * 100 - 20 = 880; the player's own entry is not counted.
  EXPECT_EQ(ContentHeight(), 9 * 100 - 20);
  EXPECT_EQ(board->content->sizeDelta.x, 0);
  EXPECT_EQ(board->content->anchoredPosition, (engine::Vec2{0, 0}));  // back at the top
  ASSERT_TRUE(board->me_data);
  // Entry encoded the address as Base64, so finding it in plain form here shows that the load
  // decoded it.
  EXPECT_EQ(board->me_data->image, "http://127.0.0.1:9/none.png");
}

TEST_F(MyLeaderBoardTest, WithoutTheOwnUserIdEveryEntryIsListedAndTheMeRowStaysHidden) {
  // Two ways of having no own entry: no user id at all, which must not match an entry by accident,
  // and an id that none of the entries carries.
  for (const char* userId : {"", "someone-else"}) {
    SCOPED_TRACE(userId);
    login.userId = userId;
    backend.leaderboard = {Entry(2, "Bo", 200, "b"), Entry(1, "Me", 300, "me")};
    Load();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1 Me 300", "2 Bo 200"}));
    EXPECT_FALSE(MeShown());
    EXPECT_FALSE(board->me_data);
  }
}

/// The standing line as shown; empty while hidden.
std::string StandingShown(const MyLeaderBoard& board) {
  return board.standing->gameObject().activeSelf() ? board.standing->text : std::string();
}

TEST_F(MyLeaderBoardTest, OutsideTheTopTheStandingGivesTheRankTheBoardsSizeAndTheOwnRow) {
  login.userId = "me";
  for (int rank = 1; rank <= 10; ++rank)
    backend.leaderboard.push_back(Entry(rank, "P" + std::to_string(rank), 1000 - rank, "p" + std::to_string(rank)));
  // In order: whether the request failed, the player's rank, the size of the board, the player's
  // own entry and the error text. Rank 12 lies outside the ten loaded entries, so the own row can
  // be filled from this answer alone.
  backend.standing = {false, 12, 340, {Entry(12, "Me", 40, "me")}, ""};
  Load();
  EXPECT_EQ(backend.standingRequests, 1);
  EXPECT_EQ(Shown().size(), 10u);
  EXPECT_EQ(StandingShown(*board), "You: #12 of 340");
  ASSERT_TRUE(MeShown());
  EXPECT_EQ(board->me->GetText("rank"), "12");
  EXPECT_EQ(board->me->GetText("score"), "40");
  EXPECT_FALSE(board->isAlone());
  EXPECT_FALSE(NoticeShown());

  // Inside the top the row is the top's own; the line says the same rank.
  backend.leaderboard[2] = Entry(3, "Me", 997, "me");
  // Now the player is the third of the ten entries as well. That entry leaves the list, so nine
  // rows remain, and the row and the line must agree on rank 3.
  backend.standing = {false, 3, 340, {Entry(3, "Me", 997, "me")}, ""};
  Load();
  EXPECT_EQ(Shown().size(), 9u);
  EXPECT_EQ(StandingShown(*board), "You: #3 of 340");
  EXPECT_EQ(board->me->GetText("rank"), "3");
}

TEST_F(MyLeaderBoardTest, AloneOnTheBoardItSaysSoInPlaceOfEmptyRows) {
  // With the player's own user id, and without one (the button's login), where the standing tells the own entry.
  for (const char* userId : {"me", ""}) {
    SCOPED_TRACE(userId);
    login.userId = userId;
    backend.leaderboard = {Entry(1, "Me", 50, "me")};
    // The board's size is 1 and the entry is the player's. With the empty user id of the second
    // round, the userId inside this entry is what identifies the matching entry in the list.
    backend.standing = {false, 1, 1, {Entry(1, "Me", 50, "me")}, ""};
    Load();
    EXPECT_TRUE(Shown().empty());
    // The player's entry is not listed, so the height is that of an empty list even though the
    // answer holds one entry.
    EXPECT_EQ(ContentHeight(), -20);
    EXPECT_TRUE(MeShown());
    EXPECT_EQ(board->me->GetText("rank"), "1");
    EXPECT_TRUE(board->isAlone());
    EXPECT_FALSE(NoticeShown());
    EXPECT_EQ(StandingShown(*board), "You: #1 of 1");
  }
  // Someone else joins: the rows again.
  backend.leaderboard = {Entry(1, "Bo", 90, "b"), Entry(2, "Me", 50, "me")};
  // The loop ended with an empty user id, so here too the standing has to tell which of the two
  // entries is the player's. A size of 2 ends the alone state.
  backend.standing = {false, 2, 2, {Entry(2, "Me", 50, "me")}, ""};
  Load();
  EXPECT_FALSE(board->isAlone());
  EXPECT_EQ(Shown(), std::vector<std::string>{"1 Bo 90"});
}

TEST_F(MyLeaderBoardTest, AStandingThatFailsOrHasNoRankLeavesTheLineHiddenAndTheRowsAsTheyAre) {
  login.userId = "me";
  backend.leaderboard = {Entry(1, "Bo", 90, "b")};
  // The first answer is an error with a text; the second succeeds but has rank 0, which stands for
  // no rank on a board of one. Both must leave the list that was already answered untouched.
  for (const sdk::StandingResponse& answer :
       {sdk::StandingResponse{true, 0, 0, {}, "scripted failure"}, sdk::StandingResponse{false, 0, 1, {}, ""}}) {
    backend.standing = answer;
    Load();
    EXPECT_EQ(StandingShown(*board), "");
    EXPECT_EQ(Shown(), std::vector<std::string>{"1 Bo 90"});
    EXPECT_FALSE(MeShown());
    EXPECT_FALSE(board->isAlone());
  }
  // Counted over both rounds: the error is logged once, and the answer without a rank does not
  // repeat it.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "scripted failure"), 1u);
}

TEST_F(MyLeaderBoardTest, AReloadStartsFromAnEmptyListAndHiddenRows) {
  backend.leaderboard = {Entry(1, "Ann", 300, "a"), Entry(2, "Bo", 200, "b"), Entry(3, "Cy", 100, "c")};
  Load();
  // The second answer is shorter, so rows two and three have to be hidden again, and the entries
  // must be replaced: appending would leave four of them.
  backend.leaderboard = {Entry(1, "Ann", 400, "a")};
  Load();
  EXPECT_EQ(Shown(), std::vector<std::string>{"1 Ann 400"});
  EXPECT_EQ(board->loadedEntries.size(), 1u);
}

TEST_F(MyLeaderBoardTest, AnAnswerWithErrorsSaysTheBoardCannotBeReachedAndRetryLoadsItAgain) {
  backend.failLeaderboard = true;
  // Being authenticated lets the button press further down load at once instead of starting a
  // login.
  login.authenticated = true;
  Load();
  EXPECT_TRUE(board->isUnreachable());
  EXPECT_FALSE(NoticeShown());  // not an empty board: nobody knows
  EXPECT_TRUE(Shown().empty());
  // The failure is reported as unreachable and as an error in the log, apart from the notice for
  // an empty board, which would claim that there are no scores.
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Error Retrieving Leaderboard Data..."), 1u);

  backend.failLeaderboard = false;
  backend.leaderboard = {Entry(1, "Ann", 300, "a")};
  button->ShowLeaderBoard();  // RETRY is a leaderboard button
  t.Run(2);
  EXPECT_FALSE(board->isUnreachable());
  EXPECT_EQ(Shown(), std::vector<std::string>{"1 Ann 300"});
}

// The unreadable entry stands between two good ones. Reading has to stop at it: the entry before
// it stays loaded, the one after it is not read, and the panel shows the failure with no rows, not
// a partial list.
TEST_F(MyLeaderBoardTest, AnEntryThatCannotBeReadEndsTheAnswerThere) {
  sdk::LeaderboardEntry badBase64 = Entry(2, "Bo", 1, "b");
  badBase64.data["IMAGE"] = "not base64!";
  const std::vector<std::pair<const char*, sdk::LeaderboardEntry>> cases = {
      {"no NAME", Entry(2, "Bo", 1, "b")},
      {"no SCORE", Entry(2, "Bo", 1, "b")},
      {"no IMAGE", Entry(2, "Bo", 1, "b")},
      {"no userId", Entry(2, "Bo", 1, "b")},
      {"bad IMAGE", badBase64},
      {"not an object", {2, nlohmann::json::array()}}};
  // The pair is taken by value, so erasing a field changes the copy and not the constant table.
  for (auto [what, bad] : cases) {
    SCOPED_TRACE(what);
    const std::string label = what;
    // A label such as "no NAME" also says what to erase: from its fourth character on it is the
    // field's name. The labels "bad IMAGE" and "not an object" do not begin with "no " and keep
    // their entry as built.
    if (label.rfind("no ", 0) == 0) bad.data.erase(label.substr(3));
    backend.leaderboard = {Entry(1, "Ann", 300, "a"), bad, Entry(3, "Cy", 100, "c")};
    // The height is put back for each case, so finding 500 afterwards shows that the failed load
    // did not resize the content.
    board->content->sizeDelta = {0, 500};
    // The log is emptied for each case, because the count below expects exactly one error for this
    // entry.
    log.Clear();
    Load();
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(board->loadedEntries.size(), 1u);  // Ann; nothing after the bad entry
    EXPECT_EQ(ContentHeight(), 500);
    EXPECT_TRUE(board->isUnreachable());
    EXPECT_FALSE(NoticeShown());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Leaderboard entry 2"), 1u);
  }
}

// The same panel with three rows, for answers that hold more entries than there are rows to show
// them.
struct ThreeRowsTest : MyLeaderBoardTest {
  ThreeRowsTest() : MyLeaderBoardTest(3) {}
};

TEST_F(ThreeRowsTest, ItemsBeyondTheRowsAreNotShownButCountInTheHeight) {
  for (int i = 1; i <= 5; ++i)
    backend.leaderboard.push_back(Entry(i, std::string("P") + std::to_string(i), 10 - i, std::string("u") + std::to_string(i)));
  Load();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"1 P1 9", "2 P2 8", "3 P3 7"}));
  // All five entries count: 5 * 100 - 20 = 480, although three rows are filled.
  EXPECT_EQ(ContentHeight(), 480);
}

TEST_F(MyLeaderBoardTest, ButtonWhenAuthenticatedLoadsAtOnce) {
  login.authenticated = true;
  button->ButtonCall("ShowLeaderBoard");
  // Nothing has run since the press, so an authenticated player must get the request sent within
  // the call, without a connecting state in between.
  EXPECT_FALSE(board->isConnecting());
  EXPECT_EQ(backend.leaderboardRequests.size(), 1u);
  // ShowAchievements leads to the same board, so it adds a second request.
  button->ButtonCall("ShowAchievements");
  EXPECT_EQ(backend.leaderboardRequests.size(), 2u);
}

// Follows a press through the whole login: the social login, its profile, the backend
// authentication and then the load. Pressing three times must not queue three loads, which would
// list entries more than once.
TEST_F(MyLeaderBoardTest, ThreePressesBeforeTheLoginListEachEntryOnce) {
  social.profile = ScriptedSocialSdk::Answer(
      R"({"id":"7","first_name":"Ann","picture":{"data":{"url":"https://p.example/a.png"}}})");
  social.DeliverAll();
  backend.userId = "me";
  backend.leaderboard = {Entry(1, "Ann", 300, "me"), Entry(2, "Bo", 200, "b")};
  backend.Notify(true);  // the backend login waits for the profile
  for (int i = 0; i < 3; ++i) button->ButtonCall("ShowLeaderBoard");
  // Each press does ask the social SDK to log in; what has to stay single is the load that
  // follows.
  EXPECT_EQ(social.logins, 3);
  EXPECT_TRUE(board->isConnecting());
  social.DeliverAll();  // logged in, the profile arrives
  ASSERT_EQ(login.profileName, "Ann");
  t.Run(6);  // authentication, the first post, the load
  ASSERT_TRUE(login.authenticated);
  EXPECT_EQ(backend.leaderboardRequests.size(), 1u);
  // The backend login supplied the user id me, so Ann's entry goes to the player's own row and Bo
  // is the one left in the list.
  EXPECT_EQ(Shown(), std::vector<std::string>{"2 Bo 200"});
  EXPECT_EQ(board->loadedEntries.size(), 1u);
  EXPECT_TRUE(MeShown());
  EXPECT_FALSE(board->isConnecting());
}

TEST_F(MyLeaderBoardTest, WithAProfileTheButtonAuthenticatesItselfWithoutAUserId) {
  // With a profile name already known, the press can go straight to the backend authentication,
  // without the social login.
  login.profileName = "Ann";
  backend.leaderboard = {Entry(1, "Ann", 300, "user-1")};
  button->ShowLeaderBoard();
  t.Run(4);
  EXPECT_EQ(backend.authentications, std::vector<std::string>{"Ann"});
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "Device Authenticated..."), 1u);
  EXPECT_TRUE(login.authenticated);
  // This way of logging in stores no user id, so the player's entry cannot be recognised by it:
  // Ann is listed like anyone else and the own row stays hidden.
  EXPECT_TRUE(login.userId.empty());
  EXPECT_EQ(Shown(), std::vector<std::string>{"1 Ann 300"});
  EXPECT_FALSE(MeShown());
}

TEST_F(MyLeaderBoardTest, ARefusedLoginEndsTheWaitAtOnceAndAnUnansweredOneAfterTenSeconds) {
  login.profileName = "Ann";
  // First the backend refuses, which must end the wait as soon as the answer is in, without
  // sitting out the time limit.
  backend.failAuthentication = true;
  button->ShowLeaderBoard();
  t.Run(2);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Error Authenticating Device..."), 1u);
  EXPECT_TRUE(board->isUnreachable());
  EXPECT_FALSE(board->isConnecting());

  backend.failAuthentication = false;
  backend.holdAuthentication = true;  // a server that never answers
  // A new press after a failure has to start a fresh wait with its own ten seconds.
  button->ShowLeaderBoard();
  // 9.9 seconds are still inside the limit, and the 0.2 that follow bring the total to 10.1, just
  // past it.
  t.RunSeconds(9.9f);
  EXPECT_TRUE(board->isConnecting());
  t.RunSeconds(0.2f);
  EXPECT_TRUE(board->isUnreachable());
  EXPECT_FALSE(board->isConnecting());
  // Neither attempt led to an authentication, so the scores were not asked for at any point.
  EXPECT_TRUE(backend.leaderboardRequests.empty());
}

TEST_F(MyLeaderBoardTest, ACancelledLoginKeepsWaitingUntilThePanelCloses) {
  social.loginSucceeds = false;
  button->ShowLeaderBoard();
  social.DeliverAll();
  // Thirty seconds are three times the limit on an unanswered backend login, so that limit must
  // not be running here.
  t.RunSeconds(30);
  EXPECT_TRUE(board->isConnecting());  // the player's time in the dialog does not count

  board->hide();
  EXPECT_FALSE(board->isOpen());
  // The flag is what a waiting board looks for. Setting it after the close shows that hide ended
  // the wait and did not merely cover it.
  login.authenticated = true;  // a later login: the closed panel stays closed
  t.Run(30);
  EXPECT_TRUE(backend.leaderboardRequests.empty());
  EXPECT_FALSE(board->leaderBoardPanel->activeSelf());
  EXPECT_FALSE(board->isUnreachable());
}

TEST_F(MyLeaderBoardTest, AnAnswerArrivingAfterTheCloseIsDropped) {
  backend.leaderboard = {Entry(1, "Ann", 300, "a")};
  // The request is sent and the panel closed before the scene runs, so the answer finds a closed
  // board and must neither fill rows nor keep entries.
  board->loadLeaderBoard();
  board->hide();
  t.Run(2);
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(board->loadedEntries.empty());
}

TEST_F(MyLeaderBoardTest, AsAPopupThePanelClosesAfterItsFadeAndOpeningAgainWhileClosingKeepsItOpen) {
  // With a Popup on the panel, hide starts a fade and the panel is switched off later, so a close
  // can still be pending when the board is opened again.
  board->leaderBoardPanel->AddComponent<Kivo::UI::Popup>();
  Load();
  board->hide();
  t.Run(30);
  EXPECT_FALSE(board->leaderBoardPanel->activeSelf());

  Load();
  board->hide();
  // Three is short enough for the close to be still under way, where thirty was enough to finish
  // it above.
  t.Run(3);
  Load();  // within the close's delay
  t.Run(30);
  // The earlier close must not switch off the reopened panel when its delay runs out, hence the
  // long run before this check.
  EXPECT_TRUE(board->leaderBoardPanel->activeSelf());
  EXPECT_TRUE(board->isOpen());
}

/// The rows with a web server for the avatars; its pictures may be at most
/// 64 pixels a side.
struct AvatarTest : MyLeaderBoardTest {
  engine::PixelTextureSource textures;
  // The limits are filled in by a lambda called on the spot, because they are handed over when the
  // member is constructed.
  engine::WebRequests web{[] {
    engine::WebRequestLimits limits;
    limits.maxPictureSide = 64;
    limits.totalTimeoutMs = 5000;
    return limits;
  }()};
  /// The good picture is answered only once released, so that a test sees
  /// the row before its picture arrives however fast the loopback is.
  std::atomic<bool> goodPictureReleased{true};
  // The server is declared after goodPictureReleased because its handler reads the flag: the flag
  // then exists before the server starts and is destroyed after it. Each path gives one outcome,
  // and an unknown path answers 404.
  testing_support::HttpTestServer server{[this](const std::string& path) {
    testing_support::HttpTestServer::Response r;
    if (path == "/good.png") {
      // The wait is bounded at 5000 sleeps of a millisecond, so a test that stops early without
      // releasing the picture cannot hang the server for good.
      for (int i = 0; i < 5000 && !goodPictureReleased; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      r.body = ToString(testing_support::MakePng(8, 8));
    }
    else if (path == "/huge.png")
      r.body = ToString(testing_support::MakePng(65, 8));
    else if (path == "/page.png")
      r.body = "<html>not a picture</html>";
    else
      r.status = 404;
    return r;
  }};

  static std::string ToString(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

  AvatarTest() {
    // The rows fetch from the picture server as they would from the game backend.
    for (auto& row : board->otherPlayers) row->pictureOrigin = Kivo::NativePlugin::LinkOrigin(server.Url("/"));
    // The texture source is set before the scene gets the web requests, so it is in place for the
    // first picture that arrives.
    web.SetTextureSource(&textures);
    t.scene.Provide<engine::WebRequests>(&web);
    t.scene.AddSystem(web);
  }
  // web belongs to this derived fixture and is destroyed before the base class's destructor runs,
  // so it has to be taken out of the scene here; the base would be too late.
  ~AvatarTest() override { t.scene.RemoveSystem(web); }

  engine::Image& Picture(int row) const {
    return *board->otherPlayers[static_cast<size_t>(row)]
                ->gameObject()
                .FindChild("avatar")
                ->GetChild(0)
                ->GetComponent<engine::Image>();
  }
  // Downloads finish in real time and not in scene time, so each round sleeps as well as running
  // the scene. After 500 rounds it gives up, and the test's own expectations then report what is
  // missing.
  void RunUntilDownloaded() {
    for (int i = 0; i < 500 && web.pending() > 0; ++i) {
      t.Run(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    t.Run(1);
  }
};

TEST_F(AvatarTest, ARowShowsItsPictureAndKeepsThePlaceholderWhenTheDownloadFails) {
  backend.leaderboard = {
      Entry(1, "Ann", 5, "a", server.Url("/good.png")), Entry(2, "Bo", 4, "b", server.Url("/missing.png")),
      Entry(3, "Cy", 3, "c", server.Url("/page.png")), Entry(4, "Dee", 2, "d", server.Url("/huge.png")),
      Entry(5, "Eve", 1, "e", "file:///etc/hostname"), Entry(6, "Fay", 0, "f", "http://169.254.169.254/latest")};
  // The picture is held back before the load starts; otherwise a fast answer could replace the
  // placeholder before it is checked.
  goodPictureReleased = false;
  Load();
  EXPECT_EQ(Picture(0).color, kPlaceholder);  // until the picture arrives
  goodPictureReleased = true;
  RunUntilDownloaded();

  ASSERT_TRUE(board->otherPlayers[0]->hasAvatar());
  // A weak pointer watches the texture without keeping it alive, so it can show later whether the
  // row let the picture go.
  std::weak_ptr<engine::Texture> texture = Picture(0).sprite->texture;
  EXPECT_EQ(Picture(0).sprite->rect.width, 8);
  EXPECT_EQ(Picture(0).sprite->pivot, (engine::Vec2{0, 0}));
  EXPECT_EQ(Picture(0).color, engine::Color::White());
  // Rows 1 to 5 each fail for a different reason: a missing file, a page in place of a picture, a
  // picture 65 pixels wide where 64 are allowed, an address that is not http, and a host other
  // than pictureOrigin. Each reason has its own warning below, expected once.
  for (int row : {1, 2, 3, 4, 5}) {
    SCOPED_TRACE(row);
    EXPECT_FALSE(board->otherPlayers[static_cast<size_t>(row)]->hasAvatar());
    EXPECT_EQ(Picture(row).color, kPlaceholder);
  }
  // The status phrase, not the bare number: the server's port may hold the same digits.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "HTTP status 404"), 1u);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "not a PNG or JPEG picture"), 1u);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "more than 64 on a side"), 1u);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "not an http(s) address"), 1u);  // a remote backend's entry
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "not from the game backend"), 1u);  // fetched from nowhere else

  // The next load lists only Bo: Ann's row no longer shows and lets her picture go.
  backend.leaderboard = {Entry(1, "Bo", 6, "b", server.Url("/missing.png"))};
  Load();
  // Row 0 now belongs to Bo, whose picture is missing, so it must not go on showing the picture it
  // had for Ann.
  EXPECT_FALSE(board->otherPlayers[0]->hasAvatar());
  EXPECT_TRUE(texture.expired());
}

TEST_F(AvatarTest, ClosingThePanelReleasesThePictures) {
  backend.leaderboard = {Entry(1, "Ann", 5, "a", server.Url("/good.png"))};
  Load();
  RunUntilDownloaded();
  ASSERT_TRUE(board->otherPlayers[0]->hasAvatar());
  std::weak_ptr<engine::Texture> texture = Picture(0).sprite->texture;
  // The panel is switched off directly and not through hide, so the rows have to release their
  // pictures on being deactivated, however the panel came to close.
  board->leaderBoardPanel->SetActive(false);
  EXPECT_TRUE(texture.expired());
}

}  // namespace
