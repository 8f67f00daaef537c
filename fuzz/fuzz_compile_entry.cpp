// libFuzzer target: arbitrary entry text through the entry compiler against a small game.
// Beyond not crashing, a compiled entry must hold only catalogue opcodes, one per keyword,
// must list without trouble, and its text as Modify Entry shows it must compile back to it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "database/GameDatabase.h"
#include "language/Catalogue.h"
#include "language/EntryCompiler.h"
#include "language/EntryListing.h"
#include "platform/Trace.h"

namespace {

// Built on the first call and then shared by every later input in the process, so a run that
// changed it would affect the runs after it.
vm::GameDatabase& SmallGame() {
    static vm::GameDatabase db = [] {
        vm::GameDatabase g;
        g.Locations.AddLocation(5, "Hall", vm::ExitArray{});
        g.Locations.AddLocation(7, "Yard", vm::ExitArray{});
        g.Messages.MessageList.push_back({12, "Hello"});
        g.IntMessages.AddMessage(3, "Ok.");
        // Starts in location 5; its noun 9 and adjective 4 are the numbers LAMP and RED get below,
        // so the words and the object agree.
        g.Objects.Add(3, 5, 9, 4, 1, 0, "a lamp", "A lamp is here.", false, false, false, 0, "");
        vm::MGameTable table;
        table.Number = 1;
        g.Tables.AppendTable(table);
        g.Vocabulary.AddWord("LAMP", "Noun", "9");
        g.Vocabulary.AddWord("RED", "Adjective", "4");
        g.Vocabulary.AddWord("QUICKLY", "Adverb", "6");
        g.Vocabulary.AddWord("IN", "Preposition", "8");
        return g;
    }();
    return db;
}

class CountingTrace final : public vm::Trace {
  public:
    void AddText(const std::string& line) override {
        ++lines;
        last = line;
    }
    size_t lines = 0;
    // Still empty if nothing was traced, which the check on a refused entry also treats as a
    // failure.
    std::string last;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CountingTrace trace;
    const auto entry = vm::CompileEntry(text, 0, 65535, SmallGame(), trace);
    if (!entry) {
        if (trace.last != "-----") std::abort();
        return 0;
    }
    const auto tokens = vm::TokeniseEntryText(text);
    if (entry->TableEntry.empty() || entry->TableEntry.size() > tokens.size()) std::abort();
    for (const auto& ca : entry->TableEntry) {
        if (!vm::IsKnownOpcode(ca.Opcode)) std::abort();
    }
    if (vm::ListEntry(*entry, SmallGame().Vocabulary).size() != entry->TableEntry.size()) {
        std::abort();
    }
    // Values are shown in decimal (minus one as 65535), so the text can outgrow the box's 255
    // characters; within them it is the same entry again.
    const std::string shown = vm::EntryText(*entry);
    if (shown.size() <= vm::MaxEntryTextLength) {
        const auto again = vm::CompileEntry(shown, 0, 65535, SmallGame(), trace);
        if (!again || *again != *entry) std::abort();
    }
    return 0;
}
