/*
 * Confirmations and directory dialogs draw on one queue in order, and only after recording, so
 * while_shown can still queue the open box's answer.
 */
#include "platform/testing/scripted_dialogs.h"

namespace tallyhawk::platform {

void ScriptedDialogs::Record(const Box& box) {
  shown_.push_back(box);
  // Passes the caller's box, since a nested box may grow shown_ and move its elements.
  if (while_shown) while_shown(box);
}

bool ScriptedDialogs::Show_Box(Window* owner, BoxKind kind, const std::string& caption,
                               const std::string& text) {
  Record({kind, caption, text, owner});
  if (kind != BoxKind::kConfirm) return true;  // OK is the only button
  // A directory queued ahead of true makes this return false and leaves both queued.
  if (answers_.empty() || !std::holds_alternative<bool>(answers_.front())) return false;
  const bool yes = std::get<bool>(answers_.front());
  answers_.pop_front();
  return yes;
}

std::optional<std::string> ScriptedDialogs::Show_Directory_Dialog(Window* owner,
                                                                  const std::string& caption,
                                                                  const std::string& start) {
  Record({BoxKind::kSelectDirectory, caption, start, owner});
  using Chosen = std::optional<std::string>;
  // A queued nullopt gets past this test and is removed below as a cancel.
  if (answers_.empty() || !std::holds_alternative<Chosen>(answers_.front())) return std::nullopt;
  const Chosen chosen = std::get<Chosen>(answers_.front());
  answers_.pop_front();
  return chosen;
}

}  // namespace tallyhawk::platform
