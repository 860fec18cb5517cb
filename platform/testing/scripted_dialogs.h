// ScriptedDialogs: the test double of Dialogs. It never shows a window and never waits: every
// box is recorded as the user would have seen it (kind, caption, text) and answered from a
// queue of next answers. A box that asks something when no fitting answer is queued is
// answered No (or Cancel for the directory dialog), and is recorded like any other.
// Constructing one installs it as Current_Dialogs() until it is destroyed. It keeps captions,
// texts and directories as the platform passes them: UTF-8 texts, directories as the Env
// addresses them.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/dialogs.h"

namespace tallyhawk::platform {

class ScriptedDialogs final : public Dialogs {
 public:
  struct Box {
    BoxKind kind;
    std::string caption;
    std::string text;  // for the directory dialog: the directory it starts at
    Window* owner;
  };

  ScriptedDialogs() = default;

  // Queue the answer to the next confirmation box / directory dialog (nullopt: cancel).
  void Answer_Confirm(bool yes) { answers_.emplace_back(yes); }
  void Answer_Directory(std::optional<std::string> chosen) { answers_.emplace_back(chosen); }

  const std::vector<Box>& shown() const { return shown_; }
  // Answers queued but not yet asked for.
  std::size_t pending_answers() const { return answers_.size(); }

  // Runs while a box is "open", after it was recorded: what the user could do meanwhile.
  std::function<void(const Box&)> while_shown;

 protected:
  bool Show_Box(Window* owner, BoxKind kind, const std::string& caption,
                const std::string& text) override;
  std::optional<std::string> Show_Directory_Dialog(Window* owner, const std::string& caption,
                                                   const std::string& start) override;

 private:
  void Record(const Box& box);

  using Answer = std::variant<bool, std::optional<std::string>>;
  std::deque<Answer> answers_;
  std::vector<Box> shown_;
  DialogsScope scope_{*this};
};

}  // namespace tallyhawk::platform
