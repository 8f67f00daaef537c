// Finding a text across the game: each store's texts line by line, the entries as their keys
// and condacts read, the words with their uses.
#include "authoring/Find.h"

#include "authoring/FindMatch.h"
#include "language/Catalogue.h"
#include "language/EntryListing.h"

namespace vm::find {

namespace {

using detail::EachLine;
using detail::Matcher;

// "OPEN DOOR": an entry's keys as its listing shows them, a key without a word as its number.
std::string KeysText(const MGameTableEntry& e, const VocabularyStore& vocabulary) {
    const auto key = [&](uint16_t v, WordType t) {
        std::string word = EntryKeyText(v, t, vocabulary);
        return word.empty() ? std::to_string(v) : word;
    };
    return key(e.Verb, WordType::Verb) + " " + key(e.Noun, WordType::Noun);
}

// One search over one database. The query is copied, and matcher_ is built from that copy, so
// query_ must stay declared before matcher_. The database, the sink and the cancel flag are only
// referred to and must outlive the search.
class Searcher {
  public:
    Searcher(const GameDatabase& db, const Query& q, const Sink& sink,
             const std::atomic<bool>* cancel)
        : db_(db), query_(q), matcher_(query_), sink_(sink), cancel_(cancel) {}

    void Run() {
        const Scope& s = query().scope;
        if (s.words) Words();
        if (s.locations && Go()) {
            for (uint16_t i = 0; i < db_.Locations.Count(); ++i) {
                const GameLocation& l = db_.Locations.LocationAt(i);
                if (!Text(Where::Location, l.Number, l.Text)) break;
            }
        }
        if (s.objects && Go()) {
            for (uint16_t i = 0; i < db_.Objects.Count() && Go(); ++i) {
                const GameObject& o = *db_.Objects.ObjectAt(i);
                // The && chain is used for its short circuit: once one text reports a stop, the
                // object's other texts are skipped. Its value is dropped because the loop
                // condition asks Go() again.
                Text(Where::ObjectName, o.Number, o.ShortName) &&
                    Text(Where::ObjectPresent, o.Number, o.PresentString) &&
                    Text(Where::ObjectDescription, o.Number, o.Description);
            }
        }
        if (s.messages && Go())
            for (const GameMessage& m : db_.Messages.MessageList)
                if (!Text(Where::Message, m.Number, m.Text)) break;
        if (s.intMessages && Go()) {
            for (uint16_t i = 0; i < db_.IntMessages.Count(); ++i) {
                const IntMessage& m = *db_.IntMessages.MessageAt(i);
                if (!Text(Where::IntMessage, m.Number, m.Text)) break;
            }
        }
        if (s.entries && Go()) Entries();
    }

  private:
    const Query& query() const { return query_; }

    // There are two ways to stop: the sink refused a hit, or another thread raised the cancel
    // flag, which may be null. Relaxed order is enough because the flag carries no other data with
    // it.
    bool Go() const { return going_ && !(cancel_ && cancel_->load(std::memory_order_relaxed)); }
    // A refusal by the sink is remembered in going_, which is not set back, so the loops further
    // out see it as well.
    bool Emit(Hit&& hit) {
        if (!sink_(std::move(hit))) going_ = false;
        return going_;
    }

    // Every match in every line of one text; false once the search is to stop. A text may
    // be 32,000 characters, so an abandoned search stops between its lines.
    bool Text(Where where, uint16_t number, std::string_view text, uint16_t entry = 0) {
        if (!Go()) return false;
        // Line reports only a refusal by the sink, so Go() is added here to notice a cancel
        // between two lines.
        EachLine(text, [&](uint32_t line, std::string_view lineText) {
            return Line(where, number, entry, line, lineText) && Go();
        });
        return Go();
    }

    // Every match in one line; false once the search is to stop.
    bool Line(Where where, uint16_t number, uint16_t entry, uint32_t line, std::string_view text) {
        matcher_.Each(text, [&](size_t column, size_t length) {
            // The callback returns nothing and so cannot end the matching itself; after a refusal
            // the line's remaining matches are passed over here.
            if (!going_) return;
            Hit h;
            h.where = where;
            h.number = number;
            h.entry = entry;
            h.line = line;
            // The hit owns a copy of the whole line, since `text` is only a view. The column and
            // length refer to this line, not to the full text.
            h.text = std::string(text);
            h.column = column;
            h.length = length;
            Emit(std::move(h));
        });
        return going_;
    }

    bool Words() {
        const VocabularyStore& v = db_.Vocabulary;
        for (uint16_t i = 0; i < v.Count() && Go(); ++i) {
            const MGameVocab& w = v.WordAt(i);
            bool found = false;
            matcher_.Each(w.Word, [&](size_t column, size_t length) {
                // A word gives one hit however often the pattern occurs in it: "AN" in "BANANA"
                // reports the first place only.
                if (found) return;
                found = true;
                Hit h;
                h.where = Where::Word;
                h.number = w.Value;
                // The index is kept beside the value because words may share a value, and the
                // value alone would not tell which of them matched.
                h.word = i;
                h.line = 1;
                h.text = w.Word;
                h.column = column;
                h.length = length;
                Emit(std::move(h));
            });
            if (!found) continue;
            // The uses of a matching word are reported whether or not their own text contains the
            // pattern. Each is tagged with the word's index, which ties it to the word's hit.
            for (Hit& use : References(db_, Reference{Kind::Word, i, Access::Any})) {
                use.word = i;
                if (!Emit(std::move(use))) return false;
            }
        }
        return going_;
    }

    void Entries() {
        std::string line;
        for (const MGameTable& t : db_.Tables.ActionTables) {
            for (size_t e = 0; e < t.Table.size() && Go(); ++e) {
                const MGameTableEntry& entry = t.Table[e];
                const auto position = static_cast<uint16_t>(e + 1);
                if (!Line(Where::Entry, t.Number, position, 0, KeysText(entry, db_.Vocabulary)))
                    return;
                // A cancel is noticed between entries, by the Go() in the loop above; inside an
                // entry only a refusal by the sink ends the work.
                for (size_t c = 0; c < entry.TableEntry.size(); ++c)
                    if (!Line(Where::Entry, t.Number, position, static_cast<uint32_t>(c + 1),
                              CondactText(entry.TableEntry[c])))
                        return;
            }
        }
    }

  public:
    // Public and static so that CondactLine can give callers the same text the search matches
    // against, which keeps a hit's column valid for it.
    static std::string CondactText(const MGameCondAct& c) {
        std::string line;
        // For an unknown opcode the number of operands cannot be looked up, so both data values
        // are shown: opcode 250 with 5 and 0, if unknown, reads "?250 5 0".
        int count = 2;
        if (IsKnownOpcode(c.Opcode)) {
            line = std::string(KeywordOf(c.Opcode));
            count = DataItemCount(OperandCodeOf(c.Opcode));
        } else {
            line = "?" + std::to_string(c.Opcode);
        }
        if (count >= 1) line += " " + std::to_string(c.Data1);
        if (count == 2) line += " " + std::to_string(c.Data2);
        return line;
    }

  private:
    const GameDatabase& db_;
    Query query_;
    Matcher matcher_;
    const Sink& sink_;
    const std::atomic<bool>* cancel_;
    bool going_ = true;
};

}  // namespace

std::string PatternProblem(const Query& q) {
    if (q.pattern.empty()) return "Type the text to find.";
    if (!q.regex) return "";
    try {
        const std::string pattern = q.matchCase ? q.pattern : detail::FoldPattern(q.pattern);
        // The two expressions are built only to see whether they throw, and are then discarded.
        // The pattern has to compile both by itself and in its leftmost form.
        std::regex alone(pattern, detail::RegexFlags);
        std::regex leftmost(detail::LeftmostPattern(pattern), detail::RegexFlags);
    } catch (const std::regex_error& e) {
        if (e.code() == std::regex_constants::error_complexity)
            return "The regular expression uses a back-reference (\\1), which Find cannot "
                   "search for.";
        return std::string("The regular expression is not valid: ") + e.what() + ".";
    }
    return "";
}

std::string Search(const GameDatabase& db, const Query& query, const Sink& sink,
                   const std::atomic<bool>* cancel) {
    // The pattern is checked before the Searcher exists, because its constructor already builds
    // the matcher from the query. A problem is returned as text and the sink is not called.
    std::string problem = PatternProblem(query);
    if (!problem.empty()) return problem;
    Searcher(db, query, sink, cancel).Run();
    return "";
}

Result Collect(const GameDatabase& db, const Query& query, size_t maxHits,
               const std::atomic<bool>* cancel) {
    Result r;
    r.error = Search(
        db, query,
        [&](Hit&& h) {
            // Every hit is counted but only the first maxHits are kept: with a limit of 100 and
            // 250 matches, hits holds 100 and total is 250. Returning true keeps the search going
            // so that the count is complete, unless `cancel` cuts it short, which leaves error
            // empty.
            ++r.total;
            if (r.hits.size() < maxHits) r.hits.push_back(std::move(h));
            return true;
        },
        cancel);
    return r;
}

std::string CondactLine(const MGameCondAct& c) {
    return Searcher::CondactText(c);
}

}  // namespace vm::find
