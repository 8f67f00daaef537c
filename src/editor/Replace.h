// Replace across the game's texts as the author reaches it from the Find window: the planned
// changes shown in a preview where each can be left out, nothing changed before OK, a question
// when some texts cannot take the replacement, and the whole replacement one step of the
// history, so that one Undo takes it back.
#pragma once

#include <string>

#include "authoring/Replace.h"
#include "editor/AppContext.h"
#include "editor/DialogSeam.h"
#include "editor/Later.h"

namespace vm {

// What the preview shows: the replacement and every planned change, which the author may
// leave out (`include`); a refused change is shown with its reason and is never applied.
struct ReplacePreviewState {
    std::string pattern, replacement;  // game bytes, for the heading
    std::vector<find::TextChange> changes;
};
using ReplacePreviewDialog = DialogSeam<ReplacePreviewState>;

class ReplaceCommand {
  public:
    ReplaceCommand(AppContext& ctx, Later<ReplacePreviewDialog> preview)
        : ctx_(ctx), preview_(std::move(preview)) {}

    // Plans the replacement of `query` (pattern in game bytes) by `replacement` (UTF-8, as
    // typed), shows the preview and applies what the author keeps; answers how many texts
    // changed.
    size_t Run(const find::Query& query, const std::string& replacement);

  private:
    void Apply(const std::vector<const find::TextChange*>& changes, const std::string& name);

    AppContext& ctx_;
    Later<ReplacePreviewDialog> preview_;
    ReplacePreviewState state_;
};

}  // namespace vm
