// The coverage report as text and as HTML pages.
#include "authoring/CoverageReport.h"

#include <system_error>
#include <vector>

#include "authoring/TextEscape.h"
#include "database/GameDatabase.h"
#include "language/EntryListing.h"
#include "platform/GameCharset.h"
#include "platform/SafeWrite.h"

namespace vm {

namespace {

// Sets the counts of games played against what the game database holds and writes the result as
// one text or as linked HTML pages. Both reports begin with Summarise and walk the database, not
// the counts, so that what was never reached is listed too. WriteCoverageHtml makes the folder,
// then the index page, then a page for each table. The HTML is put together in the game's own
// bytes and becomes UTF-8 only in Page, so the pieces must not be converted earlier.
struct Tally {
    uint32_t reached = 0;
    uint32_t total = 0;
    // The total rises with each call and `reached` only on a hit, so `reached` cannot pass
    // `total`; PercentOf relies on this to stay within 100.
    void Count(bool hit) {
        ++total;
        if (hit) ++reached;
    }
};

std::string NOfM(const Tally& t) {
    return std::to_string(t.reached) + " of " + std::to_string(t.total);
}

// "1 of 1 entry ran", "0 of 3 entries ran": the noun goes with the total.
std::string EntriesRan(const Tally& t) {
    return NOfM(t) + (t.total == 1 ? " entry ran, " : " entries ran, ");
}

// Both tallies are counted over the same entries, so their totals are equal and only `reached`
// differs.
struct TableTally {
    uint16_t number;
    Tally ran, held;
};

// Everything the summary counts, worked out once for both reports.
struct Summary {
    std::vector<TableTally> tables;
    Tally locations, exits, messages, intMessages, objects, words;
};

// The counts must come from plays of this same game, since entries and words are matched by
// position: an entry or word added in between would shift the results.
Summary Summarise(const CoverageCounts& c, const GameDatabase& db) {
    Summary s;
    for (uint16_t i = 0; i < db.Tables.TableCount(); ++i) {
        const MGameTable& t = db.Tables.TableAt(i);
        TableTally tt{t.Number, {}, {}};
        for (uint16_t e = 0; e < t.EntryCount(); ++e) {
            // The counts are kept by table number, not by the position `i`. An entry beyond what
            // was recorded gives 0 and so counts as not reached.
            tt.ran.Count(c.Runs(t.Number, e) > 0);
            tt.held.Count(c.Held(t.Number, e) > 0);
        }
        // Pushed in database order, one for each table, because WriteCoverageHtml finds a table's
        // tally by the same position.
        s.tables.push_back(tt);
    }
    for (uint16_t i = 0; i < db.Locations.LocationCount(); ++i) {
        const GameLocation& l = db.Locations.LocationAt(i);
        s.locations.Count(CountAt(c.Locations, l.Number) > 0);
        // Directions count from 1 but the Exits array from 0. A slot of 0 is no exit and stays out
        // of the total: a location with two slots filled adds 2, however many directions there
        // are.
        for (int d = 1; d <= ExitCount; ++d)
            if (l.Exits[d - 1] != 0)
                s.exits.Count(c.ExitTaken(l.Number, static_cast<uint16_t>(d)) > 0);
    }
    for (const MGameMessage& m : db.Messages.MessageList)
        s.messages.Count(CountAt(c.Messages, m.Number) > 0);
    for (uint16_t i = 0; i < db.IntMessages.Count(); ++i)
        s.intMessages.Count(CountAt(c.IntMessages, db.IntMessages.MessageAt(i)->Number) > 0);
    for (uint16_t i = 0; i < db.Objects.Count(); ++i)
        s.objects.Count(CountAt(c.Objects, db.Objects.ObjectAt(i)->Number) > 0);
    // Words are looked up by their position in the vocabulary, unlike the kinds above, which go by
    // number.
    for (uint16_t i = 0; i < db.Vocabulary.WordCount(); ++i) s.words.Count(CountAt(c.Words, i) > 0);
    return s;
}

// The first line of a location's text, shortened for a list.
std::string FirstLine(const std::string& text) {
    // A text without a line break gives npos here, and substr then takes all of it.
    std::string line = text.substr(0, text.find_first_of("\r\n"));
    constexpr size_t limit = 60;
    // The dots count towards the limit: a line of 61 bytes or more becomes 57 bytes and "...", 60
    // in all. The cut is made on the game's 8-bit characters, so it cannot split one as it could
    // in UTF-8.
    if (line.size() > limit) line = line.substr(0, limit - 3) + "...";
    return line;
}

// Holds a reference, not a copy, so a row is valid only as long as the Summary it was made from.
struct KindRow {
    const char* name;
    const Tally& tally;
};

// Gives both reports the same rows in the same order. The Summary passed in must outlive the rows,
// so do not hand it a temporary and keep the result.
std::vector<KindRow> Kinds(const Summary& s) {
    return {{"Locations visited", s.locations}, {"Exits taken", s.exits},
            {"Messages shown", s.messages},     {"Internal messages shown", s.intMessages},
            {"Objects moved", s.objects},       {"Words typed", s.words}};
}

}  // namespace

// Returns the game's texts unconverted, in the game's own bytes; unlike the HTML pages, nothing
// here passes through GameToUtf8.
std::string CoverageText(const CoverageCounts& counts, const GameDatabase& db) {
    const Summary s = Summarise(counts, db);
    std::string out = "Coverage\n";
    for (const TableTally& t : s.tables)
        out += "  Table " + std::to_string(t.number) + ": " + EntriesRan(t.ran) + NOfM(t.held) +
               " with all their conditions holding\n";
    for (const KindRow& k : Kinds(s))
        out += std::string("  ") + k.name + ": " + NOfM(k.tally) + "\n";

    out += "\nEntries never run:\n";
    bool any = false;
    for (uint16_t i = 0; i < db.Tables.TableCount(); ++i) {
        const MGameTable& t = db.Tables.TableAt(i);
        for (uint16_t e = 0; e < t.EntryCount(); ++e) {
            if (counts.Runs(t.Number, e) > 0) continue;
            any = true;
            // Positions run from 0 and are shown from 1, as in the table pages.
            out += "Table " + std::to_string(t.Number) + ", entry " + std::to_string(e + 1) + "\n";
            for (const std::string& line : ListEntry(t.Table[e], db.Vocabulary)) out += line + "\n";
        }
    }
    if (!any) out += "  none\n";

    out += "\nLocations never visited:\n";
    // The flag served the list of entries above and must be cleared, or "none" would be left out
    // here whenever an entry was listed there.
    any = false;
    for (uint16_t i = 0; i < db.Locations.LocationCount(); ++i) {
        const GameLocation& l = db.Locations.LocationAt(i);
        if (CountAt(counts.Locations, l.Number) > 0) continue;
        any = true;
        out += "  " + std::to_string(l.Number) + " " + FirstLine(l.Text) + "\n";
    }
    if (!any) out += "  none\n";
    return out;
}

namespace {

// Colours and layout after the reports C++ coverage tools write: blue for reached, red for
// never reached, orange for entries that ran without their conditions ever holding.
constexpr const char* Style = R"(<style>
body { font-family: sans-serif; margin: 1em 2em; }
h1 { font-size: 1.4em; border-bottom: 3px solid #6688d4; padding-bottom: 0.2em; }
table.summary { border-collapse: collapse; }
table.summary td, table.summary th { padding: 0.2em 0.8em; text-align: left; }
table.summary th { background: #6688d4; color: white; }
td.num { text-align: right; font-family: monospace; }
.bar { width: 120px; height: 0.8em; background: #ff6230; border: 1px solid #444; }
.bar div { height: 100%; background: #a7fc9d; }
.hi { background: #a7fc9d; } .med { background: #ffea20; } .lo { background: #ff6230; }
table.listing { border-collapse: collapse; font-family: monospace; white-space: pre; }
table.listing td { padding: 0 0.6em; }
td.count { text-align: right; background: #dae7fe; }
tr.hit td.src { background: #cad7fe; }
tr.partial td.src { background: #ffd090; }
tr.miss td.src { background: #ff6230; }
tr.miss td.count { background: #ffaa99; }
tr.first td { border-top: 1px solid #ccc; }
</style>
)";

// A page of the game's texts (listings, words) and the report's own ASCII, written as UTF-8 like
// every other file the authoring tools write.
std::string Page(const std::string& title, const std::string& body) {
    // The title is plain text and is escaped here, in both places it appears; the body must arrive
    // as finished HTML. Conversion comes last and once, over the whole page.
    return GameToUtf8("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" +
                      HtmlEscaped(title, false) + "</title>\n" + Style + "</head>\n<body>\n<h1>" +
                      HtmlEscaped(title, false) + "</h1>\n" + body + "</body>\n</html>\n");
}

int PercentOf(const Tally& t) {
    // A kind the game has none of counts as fully covered, which also avoids dividing by zero. The
    // product is 64 bits wide, as 100 times a large count would overflow 32. The division rounds
    // down: 199 of 200 gives 99, so 100 appears only when nothing is missing.
    return t.total == 0 ? 100 : static_cast<int>(100ull * t.reached / t.total);
}

// The name goes in as HTML without escaping, because table rows pass a link in it; a name taken
// from the game's texts would have to be escaped first.
std::string SummaryRow(const std::string& name, const Tally& t) {
    const int p = PercentOf(t);
    // The limits belong to the upper level: 90 is "hi", 89 and 75 are "med", 74 is "lo". These are
    // class names in Style.
    const char* level = p >= 90 ? "hi" : p >= 75 ? "med" : "lo";
    return "<tr><td>" + name +
           "</td><td><div class=\"bar\"><div style=\"width:" + std::to_string(p) +
           "%\"></div></div></td><td class=\"num " + level + "\">" + std::to_string(p) +
           "&nbsp;%</td><td class=\"num\">" + std::to_string(t.reached) +
           "</td><td class=\"num\">" + std::to_string(t.total) + "</td></tr>\n";
}

std::string IndexPage(const CoverageCounts& counts, const GameDatabase& db, const Summary& s) {
    std::string body =
        "<table class=\"summary\">\n<tr><th>What</th><th colspan=\"2\">Coverage</th>"
        "<th>Reached</th><th>Total</th></tr>\n";
    for (const TableTally& t : s.tables) {
        // The link built from this number must match the file name WriteCoverageHtml gives the
        // table's page; change both together.
        const std::string n = std::to_string(t.number);
        body +=
            SummaryRow("<a href=\"table-" + n + ".html\">Table " + n + "</a>: entries run", t.ran);
        body += SummaryRow("Table " + n + ": conditions held", t.held);
    }
    for (const KindRow& k : Kinds(s)) body += SummaryRow(k.name, k.tally);
    body += "</table>\n<h2>Locations never visited</h2>\n<ul>\n";
    bool any = false;
    for (uint16_t i = 0; i < db.Locations.LocationCount(); ++i) {
        const GameLocation& l = db.Locations.LocationAt(i);
        if (CountAt(counts.Locations, l.Number) > 0) continue;
        any = true;
        // Shortened first and escaped afterwards, since a cut through escaped text could leave
        // half an entity.
        body += "<li>" + std::to_string(l.Number) + " " + HtmlEscaped(FirstLine(l.Text), false) +
                "</li>\n";
    }
    if (!any) body += "<li>none</li>\n";
    body += "</ul>\n";
    return Page("Coverage", body);
}

std::string TablePage(const CoverageCounts& counts, const GameDatabase& db, const MGameTable& t,
                      const TableTally& tally) {
    std::string body = "<p><a href=\"index.html\">Coverage</a> &gt; Table " +
                       std::to_string(t.Number) + ": " + EntriesRan(tally.ran) + NOfM(tally.held) +
                       " with all their conditions holding.</p>\n";
    body +=
        "<table class=\"listing\">\n<tr><th>Entry</th><th>Runs</th><th>Held</th><th>Listing</th>"
        "</tr>\n";
    for (uint16_t e = 0; e < t.EntryCount(); ++e) {
        const uint32_t runs = counts.Runs(t.Number, e);
        const uint32_t held = counts.Held(t.Number, e);
        // The runs are tested first, so an entry that never started is "miss". With 5 runs, none
        // held gives "partial" and a single one held gives "hit". The names select the row colours
        // in Style.
        const char* kind = runs == 0 ? "miss" : held == 0 ? "partial" : "hit";
        bool first = true;
        for (const std::string& line : ListEntry(t.Table[e], db.Vocabulary)) {
            body += std::string("<tr class=\"") + kind + (first ? " first" : "") + "\">";
            // An entry takes one table row for each line of its listing. Only the first row
            // carries the number and counts; later rows get three empty cells, without which their
            // listing would slide into the first column.
            if (first) {
                body += "<td class=\"count\">" + std::to_string(e + 1) +
                        "</td><td class=\"count\">" +
                        (runs == 0 ? std::string("never") : std::to_string(runs)) +
                        "</td><td class=\"count\">" + std::to_string(held) + "</td>";
            } else {
                body +=
                    "<td class=\"count\"></td><td class=\"count\"></td><td class=\"count\"></td>";
            }
            // Listings contain words of the game, so they are escaped before they enter the page.
            body += "<td class=\"src\">" + HtmlEscaped(line, false) + "</td></tr>\n";
            first = false;
        }
    }
    body += "</table>\n";
    return Page("Table " + std::to_string(t.Number), body);
}

// Through the safe writer: a page is replaced whole, and never through a link planted in the
// folder.
std::string WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::string error;
    // Callers take an empty string as success and anything else as the message to pass on.
    return WriteFileSafely(path, text, error) ? "" : error;
}

}  // namespace

// Returns an empty string on success, else the message of the first failure. Work stops there, and
// pages already written stay in the folder.
std::string WriteCoverageHtml(const std::filesystem::path& dir, const CoverageCounts& counts,
                              const GameDatabase& db) {
    std::error_code ec;
    // The folder named is the output: a link there (one a shared game brought along) is not
    // followed, as a link at a file's name is not.
    if (std::filesystem::is_symlink(dir, ec))
        return "cannot write into " + dir.string() + ": it is a link";
    // A folder that already exists is not an error, though the call then returns false; that is
    // why `ec` is tested and not the result. The call also resets `ec`, so nothing from the link
    // test above remains in it.
    std::filesystem::create_directories(dir, ec);
    if (ec) return "cannot create the folder " + dir.string() + ": " + ec.message();
    const Summary s = Summarise(counts, db);
    if (std::string error = WriteFile(dir / "index.html", IndexPage(counts, db, s)); !error.empty())
        return error;
    for (uint16_t i = 0; i < db.Tables.TableCount(); ++i) {
        const MGameTable& t = db.Tables.TableAt(i);
        // Position `i` is valid in both lists because Summarise added the tallies in this same
        // table order.
        const std::string page = TablePage(counts, db, t, s.tables[i]);
        if (std::string error =
                WriteFile(dir / ("table-" + std::to_string(t.Number) + ".html"), page);
            !error.empty())
            return error;
    }
    return "";
}

}  // namespace vm
