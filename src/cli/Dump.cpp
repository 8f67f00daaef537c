// vellumark-cli dump [DIR]: a readable listing of the whole game on standard output. Nothing
// is written to DIR: the default internal messages of a project without Project.Int are
// shown as start-up would create them, but kept in memory.
#include <iostream>

#include "app/ProjectSession.h"
#include "cli/Commands.h"
#include "cli/DirArgument.h"
#include "cli/ReadOnlyDir.h"
#include "cli/StderrMessageBox.h"
#include "cli/TextEncoding.h"
#include "language/EntryListing.h"
#include "platform/ProjectDir.h"

namespace vm::cli {

namespace {

std::string YesNo(bool b) {
    return b ? "yes" : "no";
}

// The numbers are written out in the strings, so a changed constant needs its string changed too.
// Every other value prints as plain digits: 12 gives "12".
std::string LocationValue(uint16_t v) {
    switch (v) {
        case LocNowhere:
            return "0 (nowhere)";
        case LocWorn:
            return "65510 (worn)";
        case LocCarried:
            return "65511 (carried)";
        case LocNotCreated:
            return "65512 (not created)";
        default:
            return std::to_string(v);
    }
}

// A text that may span lines, each line indented under its heading.
void PrintText(std::ostream& out, const std::string& indent, const std::string& text) {
    // Only "\r\n" splits the text; a lone "\n" stays inside its line. An empty text still prints
    // one bare "| " line, and a text ending in "\r\n" prints an empty last one, so the listing
    // shows both.
    size_t start = 0;
    while (true) {
        const size_t end = text.find("\r\n", start);
        // For "A\r\nB" the first pass has end 1 and prints "A", then start becomes 3. The second
        // finds no break: end is npos, the length is far too large, and substr cuts it to the
        // rest, "B". As start is at most text.size(), substr does not throw.
        out << indent << "| " << text.substr(start, end - start) << "\n";
        if (end == std::string::npos) break;
        start = end + 2;
    }
}

}  // namespace

// Takes a loaded game and a stream and knows nothing of folders or encodings; RunDump sees to
// those. The sections are written straight to `out` as they are walked, in stored order, with
// nothing sorted.
void DumpDatabase(std::ostream& out, const GameDatabase& db) {
    out << "Settings\n"
        << "  StartLocation " << db.Settings.StartLocation << "\n"
        << "  MaxObjects " << db.Settings.MaxObjects << "\n"
        << "  MaxWeight " << db.Settings.MaxWeight << "\n\n";

    out << "Vocabulary: " << db.Vocabulary.WordCount()
        << (db.Vocabulary.WordCount() == 1 ? " word\n" : " words\n");
    for (uint16_t i = 0; i < db.Vocabulary.WordCount(); ++i) {
        const auto& w = db.Vocabulary.WordAt(i);
        out << "  " << w.Word << " " << w.Value << " " << WTypeToString(w.WType) << "\n";
    }

    out << "\nLocations: " << db.Locations.LocationCount() << "\n";
    for (uint16_t i = 0; i < db.Locations.LocationCount(); ++i) {
        const auto& loc = db.Locations.LocationAt(i);
        out << "  Location " << loc.Number << "\n";
        PrintText(out, "    ", loc.Text);
        out << "    Exits:";
        bool any = false;
        for (int k = 0; k < ExitCount; ++k) {
            // A 0 in Exits means there is no way out in that direction. Directions are printed
            // counting from 1, so Exits[0] == 5 shows as "1->5"; `any` remembers whether to end
            // the line with "none".
            if (loc.Exits[k] == 0) continue;
            out << " " << (k + 1) << "->" << loc.Exits[k];
            any = true;
        }
        out << (any ? "\n" : " none\n");
    }

    out << "\nObjects: " << db.Objects.Count() << "\n";
    for (uint16_t i = 0; i < db.Objects.Count(); ++i) {
        const GameObject& o = *db.Objects.ObjectAt(i);
        // The description's size counts the line breaks as well: "A\r\nB" is 4 characters although
        // PrintText shows it on two lines.
        out << "  Object " << o.Number << ": " << o.ShortName << "\n"
            << "    PresentString: " << o.PresentString << "\n"
            << "    StartLocation: " << LocationValue(o.StartLocation) << "\n"
            << "    Noun " << o.Noun << "  Adjective " << o.Adjective << "  Weight " << o.Weight
            << "  Value " << o.Value << "\n"
            << "    Container " << YesNo(o.Container) << "  Wearable " << YesNo(o.Wearable)
            << "  Invisible " << YesNo(o.Invisible) << "\n"
            << "    Description (" << o.Description.size()
            << (o.Description.size() == 1 ? " character):\n" : " characters):\n");
        PrintText(out, "      ", o.Description);
    }

    out << "\nMessages: " << db.Messages.MessageList.size() << "\n";
    for (const auto& m : db.Messages.MessageList) {
        out << "  Message " << m.Number << "\n";
        PrintText(out, "    ", m.Text);
    }

    out << "\nInternal messages: " << db.IntMessages.Count() << "\n";
    for (uint16_t i = 0; i < db.IntMessages.Count(); ++i) {
        const IntMessage* m = db.IntMessages.MessageAt(i);
        out << "  " << m->Number << " " << m->Text << "\n";
    }

    out << "\nTables: " << db.Tables.TableCount() << ", current table " << db.Tables.CurrentTable
        << "\n";
    for (const auto& t : db.Tables.ActionTables) {
        out << "  Table " << t.Number << " (" << TableUsage(t.Number) << "): " << t.EntryCount()
            << (t.EntryCount() == 1 ? " entry\n" : " entries\n");
        // As the action table editor lists them, one blank line after each entry.
        for (const auto& e : t.Table) {
            for (const auto& line : ListEntry(e, db.Vocabulary)) out << "    " << line << "\n";
            out << "\n";
        }
    }
}

int RunDump(const std::vector<std::string>& arguments) {
    // Work on a copy, because TakeEncoding is handed the list to change and the caller's is const.
    // It has to run before DirArgument, which accepts no options at all.
    std::vector<std::string> args = arguments;
    TextEncoding encoding;
    if (!TakeEncoding("dump", args, encoding)) return ExitUsage;
    const auto path = DirArgument("dump", args);
    if (!path) return ExitUsage;
    GameDatabase db;
    // A failed load does not stop the dump: whatever did get into `db` is still listed, and only
    // the exit status tells that something went wrong.
    const bool loaded = LoadReadOnly(path->string(), db);
    const GameTextStdout terminal(encoding);
    DumpDatabase(std::cout, db);
    // Flush while `terminal` still exists; it is destroyed on return, and buffered text would
    // otherwise go out after it.
    std::cout.flush();
    return loaded ? ExitOk : ExitProblem;
}

}  // namespace vm::cli
