/*
 * Adds the caption and box kind to each request and hands it to a virtual function that does the
 * showing. Which object receives it hangs on one program-wide pointer, null while the system's own
 * dialogs serve.
 */
#include "platform/dialogs.h"

#include "platform/application.h"

namespace tallyhawk::platform {
namespace {

constexpr const char* kDirectoryCaption = "Select Directory";

Dialogs* installed = nullptr;

}  // namespace

void Dialogs::Information(Window* owner, const std::string& text) {
  Show_Box(owner, BoxKind::kInformation, Application_Title(), text);
}

bool Dialogs::Confirm(Window* owner, const std::string& text) {
  return Show_Box(owner, BoxKind::kConfirm, Application_Title(), text);
}

std::optional<std::string> Dialogs::Select_Directory(Window* owner, const std::string& start) {
  return Show_Directory_Dialog(owner, kDirectoryCaption, start);
}

void Dialogs::Error_Report(Window* owner, const std::string& text) {
  Show_Box(owner, BoxKind::kErrorReport, Application_Title(),
           !text.empty() && text.back() == '.' ? text : text + '.');
}

Dialogs& Current_Dialogs() { return installed != nullptr ? *installed : System_Dialogs(); }

// Each scope remembers the pointer it displaced, so nested scopes must end in reverse order, and
// `replacement` must outlive its scope.
DialogsScope::DialogsScope(Dialogs& replacement) : previous_(installed) {
  installed = &replacement;
}

DialogsScope::~DialogsScope() { installed = previous_; }

}  // namespace tallyhawk::platform
