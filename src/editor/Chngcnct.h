// TChngCnctDlg, the exit dialog: the location's number and 14 rows, each a noun label, "To"
// and a number box for the destination of that exit. Row 1's box takes 0 to 65,500; the
// others take any whole number, which the command checks while the dialog is open.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "database/Locations.h"
#include "editor/DialogSeam.h"

namespace vm {

inline constexpr const char* NoNounLabel = "(nothing)";

struct ChngCnctState {
    std::string Caption = "Change Connections";
    std::string LocationNumber;  // the label after "Location:"
    std::array<std::string, ExitCount> Labels;
    std::array<int64_t, ExitCount> Boxes{};  // the number in each row's box
    std::array<bool, ExitCount> ReadOnly{};
    int focus = 0;  // the row (from 0) a refusal puts the focus on

    ChngCnctState() { Reset(); }

    // Every label "(nothing)", every box 0; captions and read-only flags stay.
    void Reset() {
        Labels.fill(NoNounLabel);
        Boxes.fill(0);
    }
    void SetAllReadOnly(bool readOnly) { ReadOnly.fill(readOnly); }
};

using ChngCnctDialog = DialogSeam<ChngCnctState>;

// Row 1's box range; the other rows have none.
inline constexpr int64_t FirstRowMax = 65500;

}  // namespace vm
