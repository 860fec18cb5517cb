#include "platform/testing/scripted_dialogs.h"

#include <QFile>

namespace tallyhawk::platform {

void ScriptedDialogs::Record(const Box& box) {
  shown_.push_back(box);
  if (while_shown) while_shown(box);
}

bool ScriptedDialogs::Show_Box(Window* owner, BoxKind kind, const std::string& caption,
                               const std::string& text) {
  Record({kind, QString::fromStdString(caption), QString::fromStdString(text), owner});
  if (kind != BoxKind::kConfirm) return true;  // OK is the only button
  if (answers_.empty() || !std::holds_alternative<bool>(answers_.front())) return false;
  const bool yes = std::get<bool>(answers_.front());
  answers_.pop_front();
  return yes;
}

std::optional<std::string> ScriptedDialogs::Show_Directory_Dialog(Window* owner,
                                                                  const std::string& caption,
                                                                  const std::string& start) {
  Record({BoxKind::kSelectDirectory, QString::fromStdString(caption),
          QFile::decodeName(start.c_str()), owner});
  using Chosen = std::optional<QString>;
  if (answers_.empty() || !std::holds_alternative<Chosen>(answers_.front())) return std::nullopt;
  const Chosen chosen = std::get<Chosen>(answers_.front());
  answers_.pop_front();
  if (!chosen) return std::nullopt;
  return QFile::encodeName(*chosen).toStdString();
}

}  // namespace tallyhawk::platform
