// TReplacePreview, the preview of a replacement across the game: one row per text that would
// change, with the line before and after; the author unticks the texts to leave as they are.
// A text that cannot take the replacement is shown unticked with the reason. Nothing changes
// before Replace is pressed.
#pragma once

#include <QDialog>

#include "editor/Replace.h"

class QLabel;
class QTreeWidget;

namespace vm {

struct AppContext;

class TReplacePreview final : public QDialog, public ReplacePreviewDialog {
    Q_OBJECT
  public:
    TReplacePreview(AppContext& ctx, QWidget* parent);
    DialogResult Execute(ReplacePreviewState& state) override;

    QLabel* Heading = nullptr;
    QTreeWidget* Tree = nullptr;
};

}  // namespace vm
