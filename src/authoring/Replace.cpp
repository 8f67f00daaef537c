// Planning a replacement across the game's texts.
#include "authoring/Replace.h"

#include "authoring/FindMatch.h"
#include "authoring/GameRules.h"
#include "platform/GameCharset.h"

namespace vm::find {

namespace {

// The replacement of one match: the typed text, or for a regular expression its $ forms.
std::string Expand(std::string_view replacement, bool regex, std::string_view line,
                   const std::cmatch* m, const char* folded, size_t column, size_t length) {
    if (!regex) return std::string(replacement);
    std::string out;
    for (size_t i = 0; i < replacement.size(); ++i) {
        const char c = replacement[i];
        // A "$" that ends the replacement stands for itself.
        if (c != '$' || i + 1 >= replacement.size()) {
            out += c;
            continue;
        }
        const char next = replacement[i + 1];
        if (next == '$') {
            out += '$';
        } else if (next == '&') {
            // Cut from the line as it stands, so the match keeps its own capitals.
            out += line.substr(column, length);
        } else if (next >= '1' && next <= '9' && m) {
            // Group 1 is the whole match; the pattern's own groups follow it. The match was
            // made on the folded line, so its offsets are read in the line as it stands.
            const auto group = static_cast<size_t>(next - '0') + 1;
            // With the pattern "(north) (door)", "$2 $1" turns "North Door" into "Door North". A
            // group that the pattern lacks, or that took no part in the match, puts in nothing,
            // but its "$" and digit are still used up.
            if (group < m->size() && (*m)[group].matched)
                out += line.substr(static_cast<size_t>((*m)[group].first - folded),
                                   static_cast<size_t>((*m)[group].length()));
        } else {
            // Any other "$" is kept, and the character after it is read in the next round as
            // ordinary text.
            out += c;
            continue;
        }
        ++i;
    }
    return out;
}

// Why `text` cannot be stored in that kind of element, or "" when it can. Each kind has its own
// limit, so the check is made on the whole text after the replacement, not on the replacement
// alone.
std::string Problem(Where where, std::string_view text) {
    switch (where) {
        case Where::Location:
            return rules::StoredTextProblem(text, MaxLocationText, "text", "location");
        case Where::ObjectName:
            return rules::StoredTextProblem(text, MaxShortName, "short name", "object");
        case Where::ObjectPresent:
            return rules::StoredTextProblem(text, MaxPresentString, "present string", "object");
        case Where::ObjectDescription:
            return rules::StoredTextProblem(text, MaxDescription, "description", "object");
        case Where::Message:
            return rules::StoredTextProblem(text, MaxMessageText, "text", "message");
        case Where::IntMessage:
            return rules::IntMessageTextProblem(text);
        default:
            return "";
    }
}

// Gathers the changes of one plan. PlanReplace hands it the texts one after another, and each text
// that would really change adds one entry to `changes`, in that order.
class Planner {
  public:
    // The matcher is built from the planner's own copy of the query. Members are initialised in
    // the order they are declared, so query_ has to stay declared before matcher_.
    Planner(const Query& q, std::string replacement, std::string refusedAll)
        : query_(q),
          matcher_(query_, static_cast<size_t>(-1)),
          replacement_(std::move(replacement)),
          refusedAll_(std::move(refusedAll)) {}

    void Text(Where where, uint16_t number, uint16_t position, const std::string& text) {
        std::string after;
        size_t count = 0, copied = 0;
        detail::EachLine(text, [&](uint32_t, std::string_view line) {
            // The line is a view into `text`, so the distance between the two pointers is its
            // offset. Columns count from the start of the line, while `copied` counts from the
            // start of the text.
            const size_t lineStart = static_cast<size_t>(line.data() - text.data());
            matcher_.Each(line, [&](size_t column, size_t length) {
                const std::cmatch* m = query_.regex ? &matcher_.LastMatch() : nullptr;
                const char* folded = matcher_.Searched();
                // Copies what lies between the last match and this one, line endings included,
                // byte for byte. In "a lamp, a lamp" with "torch" for "lamp", the first match adds
                // "a " and "torch" and sets `copied` to 6; the second, at 10, adds the four bytes
                // ", a " and "torch".
                after.append(text, copied, lineStart + column - copied);
                after += Expand(replacement_, query_.regex, line, m, folded, column, length);
                copied = lineStart + column + length;
                ++count;
            });
            return true;
        });
        if (!count) return;
        after.append(text, copied, std::string::npos);
        // Replacing "lamp" with "lamp" finds matches but changes nothing, so it is not listed.
        if (after == text) return;
        TextChange c;
        c.where = where;
        c.number = number;
        c.position = position;
        c.before = text;
        c.after = std::move(after);
        c.count = count;
        // A reason that holds for the replacement itself goes before the limits of the single
        // text.
        c.refused = refusedAll_.empty() ? Problem(where, c.after) : refusedAll_;
        changes.push_back(std::move(c));
    }

    std::vector<TextChange> changes;

  private:
    Query query_;
    detail::Matcher matcher_;
    std::string replacement_;
    std::string refusedAll_;
};

}  // namespace

ReplacePlan PlanReplace(const GameDatabase& db, const Query& query, std::string_view replacement) {
    ReplacePlan plan;
    // A faulty pattern ends the plan here, before a matcher is made from it.
    plan.error = PatternProblem(query);
    if (!plan.error.empty()) return plan;
    uint32_t bad = 0;
    std::optional<std::string> game = Utf8ToGame(replacement, bad);
    std::string refusedAll;
    if (!game)
        refusedAll = "the replacement holds " + CodePointName(bad) +
                     ", which the game's character set lacks";
    // When the replacement cannot be written in the game's characters, the texts are still
    // searched with an empty one. The plan then shows which texts were meant, each refused with
    // the same reason.
    Planner p(query, game.value_or(std::string()), refusedAll);
    const Scope& s = query.scope;
    if (s.locations)
        for (uint16_t i = 0; i < db.Locations.Count(); ++i)
            p.Text(Where::Location, db.Locations.LocationAt(i).Number, i,
                   db.Locations.LocationAt(i).Text);
    // `i` is the place in the store's list and the number is the element's own; a change carries
    // both, and the place holds only as long as the list is not altered.
    if (s.objects) {
        for (uint16_t i = 0; i < db.Objects.Count(); ++i) {
            const GameObject& o = *db.Objects.ObjectAt(i);
            p.Text(Where::ObjectName, o.Number, i, o.ShortName);
            p.Text(Where::ObjectPresent, o.Number, i, o.PresentString);
            p.Text(Where::ObjectDescription, o.Number, i, o.Description);
        }
    }
    if (s.messages)
        for (uint16_t i = 0; i < db.Messages.Count(); ++i)
            p.Text(Where::Message, db.Messages.MessageList[i].Number, i,
                   db.Messages.MessageList[i].Text);
    if (s.intMessages) {
        for (uint16_t i = 0; i < db.IntMessages.Count(); ++i) {
            const IntMessage& m = *db.IntMessages.MessageAt(i);
            p.Text(Where::IntMessage, m.Number, i, m.Text);
        }
    }
    plan.changes = std::move(p.changes);
    return plan;
}

// A Hit is filled in just to reuse ElementName. The database passed is an empty one, so the name
// can rest only on the kind of text and the number.
std::string ChangeName(const TextChange& c) {
    Hit h;
    h.where = c.where;
    h.number = c.number;
    const GameDatabase none;
    return ElementName(none, h);
}

}  // namespace vm::find
