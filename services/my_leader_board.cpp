/*
 * Loads the leaderboard with two requests in turn and shows it in a fixed set of rows.
 * loadLeaderBoard clears and opens the panel and asks for the top entries; OnLeaderboardData
 * splits them into the player's own and the others', sorts and shows them, then asks for the
 * standing. OnStanding adds the standing line and, if the own entry is still lacking, takes it
 * from that answer. Both callbacks check session_ and open_ through IsCurrent before they touch
 * the panel, while loadedEntries and me_data carry the data to ShowRows.
 */
#include "services/my_leader_board.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/base64.h"
#include "services/login_state.h"
#include "services/popup_panel.h"
#include "services/sdk/backend_sdk.h"

const engine::TypeInfo& MyLeaderBoard::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<MyLeaderBoard>("MyLeaderBoard")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("loadLeaderBoard", &MyLeaderBoard::loadLeaderBoard)
                                           .Operation("hide", &MyLeaderBoard::hide);
  return info;
}

namespace {

/// A member's text form: a text as it is, any other value as its JSON; nothing
/// when the member is absent or null.
std::optional<std::string> TextOf(const nlohmann::json& data, const char* member) {
  if (!data.is_object()) return std::nullopt;
  const auto it = data.find(member);
  if (it == data.end() || it->is_null()) return std::nullopt;
  // Text is returned directly because dump() would wrap it in quotes; a number such as 120 becomes
  // "120".
  return it->is_string() ? it->get<std::string>() : it->dump();
}

}  // namespace

// Common start of every opening. Raising session_ makes answers to earlier requests stale: if a
// load holds session 1 and the panel is opened again, session_ is 2 and IsCurrent(1) is false.
// Notices, rows and data are cleared so that nothing of the previous load shows through.
void MyLeaderBoard::OpenEmpty() {
  ++session_;
  open_ = true;
  loadedEntries.clear();
  if (me) me->gameObject().SetActive(false);
  if (notfound) notfound->SetActive(false);
  if (connecting) connecting->SetActive(false);
  if (unreachable) unreachable->SetActive(false);
  if (alone) alone->SetActive(false);
  if (engine::Text* line = standing.Get()) line->gameObject().SetActive(false);
  if (leaderBoardPanel) {
    // Opened again while closing: the close is called off.
    if (auto* popup = leaderBoardPanel->GetComponent<PopupPanel>(); popup && leaderBoardPanel->activeSelf()) {
      popup->StopAllRoutines();
      popup->AddPanel();
      if (auto* animator = leaderBoardPanel->GetComponent<engine::Animator>()) animator->Play("Open");
    }
    leaderBoardPanel->SetActive(true);
  }
  me_data.reset();
  for (const auto& row : otherPlayers)
    if (row) row->gameObject().SetActive(false);
}

int MyLeaderBoard::ShowConnecting() {
  OpenEmpty();
  if (connecting) connecting->SetActive(true);
  // Read after OpenEmpty has raised it, so the waiting button holds the number of this opening; a
  // later loadLeaderBoard ends that wait by raising it again.
  return session_;
}

void MyLeaderBoard::ShowUnreachable() {
  // A failure reported after the panel was closed changes nothing.
  if (!open_) return;
  if (connecting) connecting->SetActive(false);
  if (notfound) notfound->SetActive(false);
  if (unreachable) unreachable->SetActive(true);
}

void MyLeaderBoard::hide() {
  ++session_;
  // The panel counts as closed from here on, even while the popup is still closing, so late
  // answers are dropped at once.
  open_ = false;
  if (!leaderBoardPanel) return;
  if (auto* popup = leaderBoardPanel->GetComponent<PopupPanel>(); popup && leaderBoardPanel->activeInHierarchy())
    popup->Close();
  else
    leaderBoardPanel->SetActive(false);
}

void MyLeaderBoard::loadLeaderBoard() {
  // Opening comes before the backend check because ShowUnreachable acts only on an open panel.
  OpenEmpty();
  sdk::BackendSdk* backend = scene().Service<sdk::BackendSdk>();
  if (!backend) {
    engine::Log::Error("Error Retrieving Leaderboard Data...");
    engine::Log::Error("MyLeaderBoard: no game backend in this scene");
    ShowUnreachable();
    return;
  }
  backend->LeaderboardData(
      const_shortCode, const_entryCount,
      [self = engine::Ref<MyLeaderBoard>(this), session = session_](const sdk::LeaderboardDataResponse& response) {
        MyLeaderBoard* board = self.Get();
        // A later opening or a close has overtaken this load.
        if (board && board->IsCurrent(session)) board->OnLeaderboardData(response);
      });
}

void MyLeaderBoard::OnLeaderboardData(const sdk::LeaderboardDataResponse& response) {
  if (response.hasErrors) {
    engine::Log::Error("Error Retrieving Leaderboard Data...");
    if (!response.error.empty()) engine::Log::Error(response.error);
    ShowUnreachable();
    return;
  }
  engine::Log::Info("Found Leaderboard Data...");
  // A failed read can leave the entries before the bad one in loadedEntries. They are not shown,
  // since this returns before ShowRows, and the next opening clears them.
  if (!ReadEntries(response)) {
    ShowUnreachable();
    return;
  }
  // Only an answer with no entry at all is an empty board.
  if (notfound) notfound->SetActive(loadedEntries.empty() && !me_data);

  if (content) {
    content->SetOffsetMin({0, 0});
    content->SetOffsetMax({0, 0});
  }
  // The sort is stable, so entries that share a rank keep the order in which the backend sent
  // them.
  std::stable_sort(loadedEntries.begin(), loadedEntries.end(),
                   [](const LeaderBoardItem& a, const LeaderBoardItem& b) { return a.rank < b.rank; });
  ShowRows();

  sdk::BackendSdk* backend = scene().Service<sdk::BackendSdk>();
  if (!backend) return;
  // Only the player's own entry is needed: the rows above hold the top.
  backend->Standing(const_shortCode, 1,
                    [self = engine::Ref<MyLeaderBoard>(this), session = session_](const sdk::StandingResponse& response) {
                      MyLeaderBoard* board = self.Get();
                      if (board && board->IsCurrent(session)) board->OnStanding(response);
                    });
}

void MyLeaderBoard::OnStanding(const sdk::StandingResponse& response) {
  if (response.hasErrors) {
    // The rows are shown already; only the line under them is missing.
    engine::Log::Warning("The player's standing could not be read: " + response.error);
    return;
  }
  // A rank of zero or less leaves the panel as it is, without a standing line.
  if (response.rank <= 0) return;
  if (engine::Text* line = standing.Get()) {
    line->text = "You: #" + std::to_string(response.rank) + " of " + std::to_string(response.total);
    line->gameObject().SetActive(true);
  }
  // An own entry already found among the top entries is kept. The rows are shown again because
  // TakeOwnEntry may have set the own entry and removed it from the others.
  if (!me_data) TakeOwnEntry(response);
  ShowRows();
}

// Finds the player by rank, since the login may have given no user id. If the player was listed
// third among ten others, the entry moves to me_data and the one with the same user id is erased,
// leaving nine rows. An entry with a missing field or an undecodable image changes nothing.
void MyLeaderBoard::TakeOwnEntry(const sdk::StandingResponse& response) {
  for (const sdk::LeaderboardEntry& entry : response.entries) {
    if (entry.rank != response.rank) continue;
    const auto name = TextOf(entry.data, "NAME"), score = TextOf(entry.data, "SCORE");
    const auto image = TextOf(entry.data, "IMAGE"), userId = TextOf(entry.data, "userId");
    const auto address = image ? engine::Base64Decode(*image) : std::nullopt;
    if (!name || !score || !address || !userId) return;
    me_data = LeaderBoardItem{*name, *score, *address, entry.rank, *userId};
    // Listed among the others when the login gave no user id of its own.
    std::erase_if(loadedEntries, [&id = *userId](const LeaderBoardItem& item) { return item.userId == id; });
  }
}

// One unreadable entry fails the whole answer, so a board with gaps is not shown. The image
// arrives as Base64 and is stored decoded, ready for setAvatar.
bool MyLeaderBoard::ReadEntries(const sdk::LeaderboardDataResponse& response) {
  const std::string& ownUserId = scene().session().Get<LoginState>().userId;
  for (size_t i = 0; i < response.entries.size(); ++i) {
    const sdk::LeaderboardEntry& entry = response.entries[i];
    const auto name = TextOf(entry.data, "NAME"), score = TextOf(entry.data, "SCORE");
    const auto image = TextOf(entry.data, "IMAGE"), userId = TextOf(entry.data, "userId");
    const auto address = image ? engine::Base64Decode(*image) : std::nullopt;
    if (!name || !score || !userId || !address) {
      engine::Log::Error("Leaderboard entry " + std::to_string(i + 1) +
                         " lacks \"NAME\", \"SCORE\", \"IMAGE\" or \"userId\", or its \"IMAGE\" is not Base64; "
                         "the leaderboard is not shown");
      return false;
    }
    LeaderBoardItem item{*name, *score, *address, entry.rank, *userId};
    // Without a user id of its own (only the button authenticated) the
    // player is listed among the others.
    if (!ownUserId.empty() && *userId == ownUserId) {
      me_data = std::move(item);
    } else {
      loadedEntries.push_back(std::move(item));
    }
  }
  return true;
}

// Can run twice per load, so it sets each row afresh and hides those without an entry. The content
// height leaves out the gap after the last row: three entries give 100 * 3 - 20 = 280. Entries
// beyond the available rows are not displayed.
void MyLeaderBoard::ShowRows() {
  if (content)
    content->sizeDelta = {content->sizeDelta.x, const_rowStep * static_cast<float>(loadedEntries.size()) - const_rowGap};
  for (size_t i = 0; i < otherPlayers.size(); ++i) {
    ItemLeaderBoard* row = otherPlayers[i].Get();
    if (!row) continue;
    if (i >= loadedEntries.size()) {
      row->gameObject().SetActive(false);
      continue;
    }
    const LeaderBoardItem& item = loadedEntries[i];
    // The row is switched on before its avatar is set, because disabling a row stops its download
    // and restores the placeholder.
    row->gameObject().SetActive(true);
    row->SetText("rank", std::to_string(item.rank));
    row->SetText("name", item.name);
    row->SetText("score", item.score);
    row->setAvatar(item.image);
    row->userId = item.userId;
  }
  if (alone) alone->SetActive(loadedEntries.empty() && me_data.has_value());
  if (me_data && me) {
    me->gameObject().SetActive(true);
    me->SetText("rank", std::to_string(me_data->rank));
    me->SetText("score", me_data->score);
    me->setAvatar(me_data->image);
    me->userId = me_data->userId;
  }
}
