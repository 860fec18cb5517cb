/*
 * Drives the main window: it keeps the chosen game type, lists its players and turns clicks into
 * rankings, reports, deletions, undos and opened links. The handlers share GameType_, which they
 * test for null, listed_names_, which must match the rows of ListBox1, and player_table_, which
 * holds the latest ranking. Ranking and saving let waiting messages through, so another handler
 * can start in the middle of them. ActionScope guards that time by disabling controls and setting
 * busy_, which the handlers still reachable test for themselves.
 */
#include "utilities/window/form1.h"

#include <algorithm>
#include <ctime>
#include <initializer_list>
#include <limits>
#include <vector>

#include "base/error.h"
#include "base/latin1.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/handler.h"
#include "platform/shell.h"
#include "stats/game_type.h"
#include "stats/stats_file.h"
#include "utilities/html_report.h"
#include "utilities/maintenance.h"
#include "utilities/player_list.h"
#include "utilities/ranking.h"
#include "utilities/report_settings.h"
#include "utilities/window/form2.h"
#include "utilities/window/progress_pace.h"
#include "utilities/window/undo.h"

namespace tallyhawk::hawkdesk {
namespace {

// The caption of the rankings window over a ranking of `type`.
std::string Ranking_Caption(const GameTypeInfo& type) {
  std::string caption = " ";
  caption += type.text;
  caption += " Player Rankings ";
  return caption;
}

// One long action of the window: while it lives the busy flag is set and `controls` are
// disabled; however the action ends, they are enabled again and the gauge is hidden at 0.
class ActionScope {
 public:
  ActionScope(bool& busy, platform::Gauge* gauge, std::initializer_list<platform::Window*> controls)
      : busy_(busy), gauge_(gauge), controls_(controls) {
    busy_ = true;
    for (platform::Window* control : controls_) platform::Enable(control, false);
  }
  // Enables the controls whatever their state was before. Scopes must therefore not be nested: the
  // end of the inner one would clear the flag and free the controls while the outer action still
  // runs.
  ~ActionScope() {
    for (platform::Window* control : controls_) platform::Enable(control, true);
    gauge_->Set_Visible(false);
    gauge_->SetProgress(0);
    busy_ = false;
  }
  // A copy would run the clean-up a second time, and the first of the two would end the guard too
  // early.
  ActionScope(const ActionScope&) = delete;
  ActionScope& operator=(const ActionScope&) = delete;

 private:
  bool& busy_;
  platform::Gauge* gauge_;
  std::vector<platform::Window*> controls_;
};

}  // namespace

// The order matters: the handlers are attached to controls that must exist by then. Load_Settings
// keeps an Error for later, so a bad settings file does not stop the window from opening.
TForm1::TForm1(Env& env) : Form("TForm1"), env_(env) {
  Load_Settings();
  Create_Controls();
  Connect_Handlers();
}

void TForm1::Connect_Handlers() {
  using platform::Handler;
  ComboBox1->OnChange = Handler(this, &TForm1::ComboBox1Change);
  ComboBox2->OnChange = Handler(this, &TForm1::ComboBox2Change);
  ComboBox3->OnTextChange = [this] { Take_Rank_Key(); };
  ComboBox4->OnTextChange = [this] { Take_Delete_Criterion(); };
  Button5->OnClick = Handler(this, &TForm1::Button5Click);
  Button4->OnClick = Handler(this, &TForm1::Button4Click);
  Button1->OnClick = Handler(this, &TForm1::Button1Click);
  Button9->OnClick = Handler(this, &TForm1::Button9Click);
  Button3->OnClick = Handler(this, &TForm1::Button3Click);
  Button6->OnClick = Handler(this, &TForm1::Button6Click);
  Button8->OnClick = Handler(this, &TForm1::Button8Click);
  Button2->OnClick = Handler(this, &TForm1::Button2Click);
  Label15->OnClick = Handler(this, &TForm1::Label15Click);
  Label6->OnClick = Handler(this, &TForm1::Label6Click);
  Label17->OnClick = Handler(this, &TForm1::Label17Click);
  ListBox1->OnKeyPress = [this](char key) {
    platform::Run_Handler(this, [this, key] { ListBox1KeyPress(key); });
  };
  Add_Shortcut('Z', Handler(this, &TForm1::UndoClick));
  ListBox1->Add_Menu_Item(kUndoMenuCaption, Handler(this, &TForm1::UndoClick));
  On_Active_Window_Change([this](const void* window) { Window_Activated(window); });
  // The boxes got their first texts before the handlers were connected, so both choices are taken
  // once by hand; otherwise they would wait for the first edit.
  Take_Rank_Key();
  Take_Delete_Criterion();
}

void TForm1::Window_Activated(const void* window) {
  // Both are turned into Form pointers first, because the watch compares bare addresses and a base
  // part need not share the address of its whole object.
  const platform::Form* main_window = this;
  const platform::Form* rankings = rankings_;
  // The watch is told of each change before busy_ is tested; a change kept from it would make it
  // misjudge the next activation.
  if (!activation_watch_.Activated(window, main_window, rankings)) return;
  if (busy_) return;  // a ranking runs: the list and the player table are its own
  platform::Run_Handler(this, [this] { ComboBox1Change(); });
}

void TForm1::Closing() { platform::Quit(); }

// Kept for later clicks; a text that names no key leaves it empty, and Chosen_Rank_Key then tells
// the user.
void TForm1::Take_Rank_Key() { rank_key_ = Find_Rank_Key(ComboBox3->Text()); }

void TForm1::Take_Delete_Criterion() { criterion_ = Find_Delete_Criterion(ComboBox4->Text()); }

// Player list and totals.

void TForm1::ComboBox1Change() { Select_Game_Type(ComboBox1->Text(), ComboBox2); }

void TForm1::ComboBox2Change() { Select_Game_Type(ComboBox2->Text(), ComboBox1); }

void TForm1::Button5Click() { Refresh_Players(); }

// A text that names no type leaves the previous type and its list in place. Window_Activated also
// gets here through ComboBox1Change, so coming back from the rankings window lists the players
// anew and sets Edit1 back to the type's own file name.
void TForm1::Select_Game_Type(const std::string& text, platform::ComboBox* other_box) {
  const GameTypeInfo* type = Find_Game_Type(text);
  if (type == nullptr) return;
  GameType_ = type;
  other_box->Select(std::string(type->text));
  Edit1->Set_Text(std::string(type->html_file));
  Label49->Set_Caption(std::string(type->players_caption));
  Refresh_Players();
}

void TForm1::Refresh_Players() {
  // Names and rows are emptied together before the read, so that if it throws no old row is left
  // to be picked for deletion.
  listed_names_.clear();
  ListBox1->Set_Items({});
  Show_Totals(PlayerList{});  // a file that cannot be read shows no players
  if (GameType_ == nullptr) return;
  // No stats file: no game of this type recorded yet, so no players.
  Show_Players(Read_Player_List(env_, std::string(GameType_->stats_file)).value_or(PlayerList{}));
}

void TForm1::Show_Players(PlayerList list) {
  std::vector<std::string> shown;
  shown.reserve(list.names.size());
  // Only the rows are converted. listed_names_ keeps the Latin-1 bytes, which Delete_Player is
  // given, and row i must stay the player at listed_names_[i].
  for (const std::string& name : list.names) shown.push_back(Latin1_To_Utf8(name));
  ListBox1->Set_Items(shown);
  // Moves out the names alone; the totals in `list` are still needed below.
  listed_names_ = std::move(list.names);
  Show_Totals(list);
}

void TForm1::Show_Totals(const PlayerList& list) {
  Label2->Set_Caption("Total Players: " + std::to_string(list.players));
  Label3->Set_Caption("Total Kills: " + std::to_string(list.kills));
  Label4->Set_Caption("Total Deaths: " + std::to_string(list.deaths));
}

// Ranking, the rankings window and the report.

void TForm1::Move_Gauge(std::uint32_t position, std::uint32_t count) {
  // The gauge counts in int. Position and count are cut off separately, not scaled: with a count
  // of 3000000000 the gauge is full from position 2147483647 on.
  constexpr std::uint32_t kMost = std::numeric_limits<int>::max();
  const int max_value = static_cast<int>(std::min(count, kMost));
  if (Gauge1->MaxValue() != max_value) Gauge1->SetMaxValue(max_value);
  Gauge1->SetProgress(static_cast<int>(std::min(position, kMost)));
}

RankProgress TForm1::Gauge_Progress() {
  // The function owns its pace, so each action starts with a fresh one; `mutable` lets Due update
  // it.
  return [this, pace = ProgressPace(env_)](std::uint32_t position, std::uint32_t count) mutable {
    if (!pace.Due(position, count)) return;
    Move_Gauge(position, count);
    // Lets the window repaint, but also lets clicks and keys in midway, which is why callers hold
    // an ActionScope.
    platform::Process_Messages();
  };
}

std::optional<RankKey> TForm1::Chosen_Rank_Key() {
  if (!rank_key_) {
    platform::Current_Dialogs().Information(this, Not_A_Rank_Key_Text(ComboBox3->Text()));
  }
  return rank_key_;
}

void TForm1::Button4Click() {
  // Asked before anything is touched, so a wrong key leaves the rankings window as it was. The
  // copy also makes later changes in ComboBox3, which stays enabled here, harmless to this
  // ranking.
  const std::optional<RankKey> key = Chosen_Rank_Key();
  if (!key) return;  // the file keeps its order
  rankings_->Begin_Ranking();
  ActionScope action(busy_, Gauge1,
                     {ComboBox1, ComboBox2, Button1, Button5, Button3, Button4, Button6, Edit1});
  platform::Process_Messages();
  if (GameType_ == nullptr) return;
  const GameTypeInfo& type = *GameType_;
  const std::string stats_path(type.stats_file);
  if (!Stats_File_Exists(env_, stats_path)) return;  // no game of this type recorded yet
  Gauge1->Set_Visible(true);
  rankings_->Number_Ranks();
  platform::Process_Messages();
  std::optional<std::vector<PlayerRecord>> ranked =
      Rank_Players(env_, stats_path, *key, Gauge_Progress());
  if (!ranked) return;  // removed since
  // Loaded before the rankings window is opened on the new ranking; the early returns above leave
  // the previous table in place.
  player_table_.Load(std::move(*ranked));
  rankings_->Open_Ranking(Ranking_Caption(type));
  Edit2->Clear();
}

void TForm1::Button1Click() {
  // Stands before the checks, so their message boxes appear with the controls disabled, and each
  // return enables them again.
  ActionScope action(
      busy_, Gauge1,
      {ComboBox1, ComboBox2, ComboBox3, Button1, Button5, Button3, Button4, Button6, Edit1});
  if (GameType_ == nullptr) {
    platform::Current_Dialogs().Information(this, std::string(kSelectGameTypeText));
    return;
  }
  const GameTypeInfo& type = *GameType_;
  const std::optional<RankKey> key = Chosen_Rank_Key();
  if (!key) return;  // nothing written
  Gauge1->Set_Visible(true);
  platform::Process_Messages();
  // The texts are read before the save lets messages through. Edit2 stays enabled, so what is
  // typed there meanwhile comes too late for this report.
  const SaveRequest request{
      .game_type = &type,
      .rank_key = *key,
      .comment_edit_text = Edit2->Text(),
      .file_name = platform::Text_Path(Edit1->Text()),
  };
  SaveOutcome outcome = Save_Html_Report(env_, request, Gauge_Progress(), std::time(nullptr));
  // Other outcomes leave the table and the rankings window with the previous ranking; the message
  // is shown either way.
  if (outcome.result == SaveResult::kCreated) {
    player_table_.Load(std::move(outcome.ranked));
    rankings_->Show_Ranking(Ranking_Caption(type));
  }
  platform::Current_Dialogs().Information(this, std::string(outcome.message));
}

void TForm1::Button9Click() { Edit2->Clear(); }

// Player maintenance.

void TForm1::Button3Click() {
  if (GameType_ == nullptr) {
    platform::Current_Dialogs().Information(this, std::string(kSelectGameTypeText));
    return;
  }
  const GameTypeInfo& type = *GameType_;
  if (!platform::Current_Dialogs().Confirm(this, Delete_Stats_File_Question(type.text))) {
    return;
  }
  const bool deleted = Delete_Stats_File(env_, std::string(type.stats_file));
  // Done before the message box, so the list behind it is already up to date, also when there was
  // no file to delete.
  Refresh_Players();
  platform::Current_Dialogs().Information(
      this, deleted ? Stats_File_Deleted_Text(type.text) : No_Stats_File_Text(type.text));
}

// Blanks the selected player's records, if the stats file is there, and lists the players anew.
void TForm1::Button6Click() {
  if (GameType_ == nullptr) return;
  const std::string stats_path(GameType_->stats_file);
  const int selected = ListBox1->Selected();
  // A negative index or one past the names deletes nothing, and the list is still read anew.
  if (selected >= 0 && static_cast<std::size_t>(selected) < listed_names_.size()) {
    Delete_Player(env_, stats_path, listed_names_[static_cast<std::size_t>(selected)]);
  }
  Refresh_Players();  // also when the file went away since the list was read
}

void TForm1::ListBox1KeyPress(char key) {
  if (key != '\b' || busy_) return;  // Backspace; barred while a ranking runs
  // Calls the handler directly, past the disabled state of Button6, hence the test of busy_ above.
  Button6Click();
}

void TForm1::Button8Click() {
  // Button8 is not among the controls a ranking disables, so the flag has to stop it.
  if (busy_) return;
  if (!criterion_) {
    platform::Current_Dialogs().Information(this, Not_A_Delete_Criterion_Text(ComboBox4->Text()));
    return;
  }
  if (GameType_ == nullptr) return;
  const std::string stats_path(GameType_->stats_file);
  if (!Stats_File_Exists(env_, stats_path)) return;
  // Disables no control; the scope serves for the flag and the gauge. The callback below moves the
  // gauge without Process_Messages, unlike Gauge_Progress, so it lets no other handler in.
  ActionScope action(busy_, Gauge1, {});
  Gauge1->SetProgress(0);
  Gauge1->Set_Visible(true);
  const Deletion deletion = Delete_Players(
      env_, stats_path, *criterion_, Edit4->Text(),
      [this, pace = ProgressPace(env_)](std::uint32_t position, std::uint32_t count) mutable {
        if (pace.Due(position, count)) Move_Gauge(position, count);
      });
  Edit4->Clear();
  // Lists from the records the deletion gave back, without reading the file again.
  Show_Players(Player_List_Of(env_, deletion.records));
}

// Puts the stats file of the game type back as it was before its newest backed-up action, once
// the user has confirmed it, and lists the players anew.
void TForm1::UndoClick() {
  if (busy_) return;  // a ranking or Delete Players runs
  if (GameType_ == nullptr) {
    platform::Current_Dialogs().Information(this, std::string(kSelectGameTypeText));
    return;
  }
  const GameTypeInfo& type = *GameType_;
  const std::optional<Backup> newest = Newest_Backup(env_, type);
  if (!newest) {
    platform::Current_Dialogs().Information(this, Nothing_To_Undo_Text(type));
    return;
  }
  if (!platform::Current_Dialogs().Confirm(this, Undo_Question(env_, type, *newest))) return;
  // Backup 1 is the newest. With the default options a missing or unreadable game throws here,
  // before the list is refreshed. The closing message is built from what was put back, not from
  // `newest`.
  const Undone undone = Undo_Backup(env_, type.text, 1);
  Refresh_Players();
  platform::Current_Dialogs().Information(this, Undone_Text(env_, type, undone));
}

// Links and Exit.

void TForm1::Load_Settings() {
  try {
    settings_ = Read_Report_Settings(env_);
  } catch (const Error& error) {
    // The read throws before the assignment, so no half-read settings are used; the text is kept
    // for Open_Link.
    settings_ = Default_Report_Settings();
    settings_error_ = error.what();
  }
}

void TForm1::Open_Link(const std::string& target) {
  // A bad settings file is reported at each click on a link, instead of opening a default target
  // the user may have meant to replace.
  if (!settings_error_.empty()) throw Error(settings_error_);
  platform::Current_Shell().Open(this, target);
}

void TForm1::Label15Click() { Open_Link("mailto:" + settings_.MailAddress); }

void TForm1::Label6Click() { Open_Link(settings_.SupportForumUrl); }

void TForm1::Label17Click() { Open_Link(settings_.HomePageUrl); }

// Ends the program once the running handlers have returned; there is nothing to save.
void TForm1::Button2Click() { platform::Quit(); }

}  // namespace tallyhawk::hawkdesk
