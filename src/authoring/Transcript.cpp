// Reading and writing transcript test files.
#include "authoring/Transcript.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/GameCharset.h"

namespace vm {

namespace {

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// The words are views into `s`, so they are usable only as long as its characters live.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        const size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        // After trailing blanks the inner loops stop at the end with nothing between them; the
        // test keeps that empty piece out of the list.
        if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
}

std::optional<uint32_t> Number(std::string_view s, uint32_t max) {
    // Ten digits are enough for 4294967295, and even 9999999999 fits the 64-bit sum, so the
    // comparison with `max` sees the true value. Leading zeros count towards the ten; signs are
    // refused.
    if (s.empty() || s.size() > 10) return std::nullopt;
    uint64_t n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + static_cast<uint64_t>(c - '0');
    }
    if (n > max) return std::nullopt;
    return static_cast<uint32_t>(n);
}

// Changes only A to Z; bytes above 0x7F, such as accented letters, stay as they are.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

constexpr const char* CheckForms =
    "the checks are '? flag N = V' (or !=, <, >), '? at N', '? object N at L' and "
    "'? carrying N'";

// A `?` check, or nullopt when it cannot be read.
std::optional<TranscriptCheck> ReadStateCheck(std::string_view text) {
    // The first character is dropped unread, so the caller must have seen the `?`. Blanks around
    // words don't matter: `?at 5` and `? at 5` read alike.
    const std::vector<std::string_view> w = Words(text.substr(1));
    TranscriptCheck c;
    auto number = [](std::string_view s) { return Number(s, 65535); };
    if (w.size() == 4 && w[0] == "flag") {
        const auto n = number(w[1]), v = number(w[3]);
        if (!n || !v) return std::nullopt;
        if (w[2] == "=")
            c.op = '=';
        else if (w[2] == "!=")
            c.op = '!';
        else if (w[2] == "<")
            c.op = '<';
        else if (w[2] == ">")
            c.op = '>';
        else
            return std::nullopt;
        c.kind = TranscriptCheck::Kind::Flag;
        c.number = static_cast<uint16_t>(*n);
        c.value = static_cast<uint16_t>(*v);
        return c;
    }
    if (w.size() == 2 && (w[0] == "at" || w[0] == "carrying")) {
        const auto n = number(w[1]);
        if (!n) return std::nullopt;
        c.kind = w[0] == "at" ? TranscriptCheck::Kind::At : TranscriptCheck::Kind::Carrying;
        c.number = static_cast<uint16_t>(*n);
        return c;
    }
    if (w.size() == 4 && w[0] == "object" && w[2] == "at") {
        const auto n = number(w[1]);
        if (!n) return std::nullopt;
        const std::string where = Lower(w[3]);
        // A name is no number, so `l` is empty until one of the names below fills it; an unknown
        // word leaves it empty and the check is refused. `? object 12 at Carried` gives number 12
        // and value 65511. Only the place is read without regard to case.
        std::optional<uint32_t> l = number(w[3]);
        if (where == "carried") l = 65511;
        if (where == "worn") l = 65510;
        if (where == "nowhere") l = 0;
        if (where == "notcreated") l = 65512;
        if (!l) return std::nullopt;
        c.kind = TranscriptCheck::Kind::ObjectAt;
        c.number = static_cast<uint16_t>(*n);
        c.value = static_cast<uint16_t>(*l);
        return c;
    }
    return std::nullopt;
}

// Whether a reply line must be written with "\" in front to be read back as a reply line.
bool NeedsEscape(std::string_view line) {
    // The characters here must match those ParseTranscript tests at the start of a line, the
    // backslash included, because the reader strips one leading backslash. A new directive needs
    // its character added here too, or a reply beginning with it would not read back. An empty
    // line is left to BlessedTranscript, as its meaning depends on where it stands.
    if (line.empty()) return false;
    const char c = line.front();
    return c == '#' || c == '\\' || c == '@' || c == '>' || c == '~' || c == '!' || c == '?';
}

}  // namespace

std::string_view TrimRight(std::string_view line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    return line;
}

TranscriptParse ParseTranscript(std::string_view bytes) {
    TranscriptParse result;
    auto fail = [&](int line, std::string what) {
        result.error = {line, std::move(what)};
        return result;
    };
    Transcript t;
    if (StartsWith(bytes, "\xEF\xBB\xBF")) {
        t.bom = true;
        bytes.remove_prefix(3);
    }
    // Lines end with LF, CR LF or a lone CR (as old Mac editors write them).
    std::vector<std::string_view> lines, ends;
    for (size_t pos = 0; pos < bytes.size();) {
        size_t end = bytes.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = bytes.size();
        size_t next = end;
        if (end < bytes.size()) next += bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1;
        lines.push_back(bytes.substr(pos, end - pos));
        ends.push_back(bytes.substr(end, next - end));
        if (!ends.back().empty() && t.newline.empty()) t.newline = ends.back();
        pos = next;
    }
    if (t.newline.empty()) t.newline = "\n";

    TranscriptTurn* turn = &t.start;
    int turnIndex = -1;
    bool content = false;  // a line of the game seen: headers are over
    bool seedSeen = false, widthSeen = false;
    // The reply lines of a turn that are blank and end it are only spacing.
    auto endTurn = [&]() {
        for (auto it = t.source.rbegin();
             it != t.source.rend() && it->turn == turnIndex &&
             (it->role == Transcript::Role::Reply || it->role == Transcript::Role::Blank);
             ++it) {
            if (it->role == Transcript::Role::Blank) continue;
            if (!TrimRight(it->text).empty() || it->text.starts_with('\\')) break;
            it->role = Transcript::Role::Blank;
            turn->reply.pop_back();
        }
        turn->hasReply = false;
        for (auto it = t.source.rbegin(); it != t.source.rend() && it->turn == turnIndex; ++it)
            if (it->role == Transcript::Role::Reply) turn->hasReply = true;
    };

    for (size_t i = 0; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        const std::string_view raw = lines[i];
        if (raw.find('\0') != std::string_view::npos)
            return fail(lineNo, "this is not a text file (a zero byte)");
        uint32_t bad = 0;
        const std::optional<std::string> game = Utf8ToGame(raw, bad);
        if (!game) {
            if (bad == 0xFFFD) return fail(lineNo, "this is not UTF-8 text");
            return fail(lineNo, "the character " + CodePointName(bad) +
                                    " has no form in the game's character set");
        }
        const std::string_view text = TrimRight(*game);
        Transcript::Role role = Transcript::Role::Reply;
        std::string reply;
        if (text.starts_with('#')) {
            role = Transcript::Role::Comment;
        } else if (text.starts_with('\\')) {
            reply = TrimRight(text.substr(1));
        } else if (text.empty()) {
            // Blank lines before the start's first reply line only space the top of the file.
            if (turnIndex < 0 && turn->reply.empty()) role = Transcript::Role::Blank;
        } else if (text.starts_with('@')) {
            const std::vector<std::string_view> w = Words(text);
            if (content)
                return fail(lineNo, "misplaced header '" + std::string(w[0]) +
                                        "': the headers @seed and @width belong at the top, "
                                        "before the game's lines");
            const bool seed = w[0] == "@seed", width = w[0] == "@width";
            if (!seed && !width)
                return fail(lineNo, "unknown header '" + std::string(w[0]) +
                                        "' (the headers are @seed N and @width N)");
            if ((seed && seedSeen) || (width && widthSeen))
                return fail(lineNo, std::string(w[0]) + " is given twice");
            const std::optional<uint32_t> n =
                w.size() == 2 ? Number(w[1], seed ? 4294967295u : 100000u) : std::nullopt;
            if (!n)
                return fail(lineNo, std::string(w[0]) + " needs one whole number" +
                                        (seed ? "" : " from 0 to 100000"));
            if (seed) {
                t.seed = *n;
                seedSeen = true;
            } else {
                t.width = *n;
                widthSeen = true;
            }
            role = Transcript::Role::Header;
        } else if (text.starts_with('>')) {
            if (text.size() > 1 && text[1] != ' ')
                return fail(lineNo, "a typed line is written '> LINE'");
            endTurn();
            t.turns.emplace_back();
            turn = &t.turns.back();
            ++turnIndex;
            turn->line = lineNo;
            turn->typed = text.size() > 2 ? std::string(text.substr(2)) : std::string();
            role = Transcript::Role::Typed;
        } else if (text.starts_with('~') || text.starts_with("!~")) {
            const bool lacks = text.starts_with('!');
            const std::string_view rest = text.substr(lacks ? 2 : 1);
            if (rest.size() < 2 || rest[0] != ' ')
                return fail(lineNo, std::string("a text check is written '") +
                                        (lacks ? "!~" : "~") + " TEXT'");
            TranscriptCheck c;
            c.kind = lacks ? TranscriptCheck::Kind::Lacks : TranscriptCheck::Kind::Contains;
            c.text = rest.substr(1);
            c.line = lineNo;
            c.source = text;
            turn->checks.push_back(std::move(c));
            role = Transcript::Role::Check;
        } else if (text.starts_with('?')) {
            std::optional<TranscriptCheck> c = ReadStateCheck(text);
            if (!c)
                return fail(lineNo, "cannot read the check '" + std::string(TrimRight(raw)) +
                                        "': " + CheckForms);
            c->line = lineNo;
            c->source = text;
            turn->checks.push_back(std::move(*c));
            role = Transcript::Role::Check;
        } else if (text.starts_with('!')) {
            return fail(lineNo, "unknown directive (write '\\" + std::string(TrimRight(raw)) +
                                    "' for a reply line that begins with '!')");
        } else {
            reply = text;
        }
        if (role == Transcript::Role::Reply) turn->reply.push_back(reply);
        if (role != Transcript::Role::Comment && role != Transcript::Role::Blank &&
            role != Transcript::Role::Header)
            content = true;
        t.source.push_back({std::string(raw), std::string(ends[i]), role, turnIndex});
    }
    endTurn();
    result.transcript = std::move(t);
    return result;
}

bool ReplyCompared(const TranscriptTurn& turn, bool start) {
    return turn.hasReply || (!start && turn.checks.empty());
}

namespace {

std::vector<std::string> WithoutTrailingEmpty(std::vector<std::string> lines) {
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

// How the old reply lines become the new ones: for each new line the old line it keeps, or -1
// for a line to write; the old lines kept by none go. The longest common run of lines stays,
// so that comments and checks among the reply keep their place beside the lines they were
// written by; a reply too long to compare line by line is written anew.
std::vector<long> KeptLines(const std::vector<std::string>& old,
                            const std::vector<std::string>& now) {
    const size_t n = old.size(), m = now.size();
    std::vector<long> kept(m, -1);
    if (n * m > 4'000'000) return kept;
    std::vector<std::vector<uint32_t>> common(n + 1, std::vector<uint32_t>(m + 1, 0));
    for (size_t i = n; i-- > 0;)
        for (size_t j = m; j-- > 0;)
            common[i][j] = old[i] == now[j] ? common[i + 1][j + 1] + 1
                                            : std::max(common[i + 1][j], common[i][j + 1]);
    for (size_t i = 0, j = 0; i < n && j < m;) {
        if (old[i] == now[j]) {
            kept[j++] = static_cast<long>(i++);
        } else if (common[i + 1][j] >= common[i][j + 1]) {
            ++i;
        } else {
            ++j;
        }
    }
    return kept;
}

}  // namespace

std::string BlessedTranscript(const Transcript& t,
                              const std::vector<std::vector<std::string>>& replies,
                              BlessScope scope) {
    using Role = Transcript::Role;
    const int turns = static_cast<int>(t.turns.size());
    auto turnOf = [&](int k) -> const TranscriptTurn& {
        return k < 0 ? t.start : t.turns[static_cast<size_t>(k)];
    };
    // The turns whose reply is written anew: those played whose reply the file compares and
    // the game no longer gives (with EveryTurn: whose lines differ, given or not).
    std::vector<bool> rewrite(static_cast<size_t>(turns) + 1, false);
    for (int k = -1; k < turns; ++k) {
        const size_t r = static_cast<size_t>(k + 1);
        if (r >= replies.size()) continue;
        const TranscriptTurn& turn = turnOf(k);
        if (scope == BlessScope::FailingTurns && !ReplyCompared(turn, k < 0)) continue;
        rewrite[r] = WithoutTrailingEmpty(turn.reply) != WithoutTrailingEmpty(replies[r]);
    }

    // Each source line of a turn written anew, with the new reply lines to write before it
    // (and at the end of the turn's reply); the old reply lines that are not kept go.
    struct Out {
        std::string text, end;
    };
    std::vector<Out> out;
    out.reserve(t.source.size());
    std::vector<size_t> firstOf(static_cast<size_t>(turns) + 1, t.source.size()),
        lastReplyOf(static_cast<size_t>(turns) + 1, t.source.size());
    for (size_t i = 0; i < t.source.size(); ++i) {
        const size_t r = static_cast<size_t>(t.source[i].turn + 1);
        if (firstOf[r] == t.source.size()) firstOf[r] = i;
        if (t.source[i].role == Role::Reply) lastReplyOf[r] = i;
    }
    // Where a turn without reply lines gets its new ones: after its typed line; in the start,
    // before its first check, or else before the blank lines that end it.
    auto emptySlot = [&](int k) -> size_t {
        const size_t r = static_cast<size_t>(k + 1);
        if (k >= 0) return firstOf[r] + 1;
        size_t first = firstOf[r], last = first;
        for (size_t i = first; i < t.source.size() && t.source[i].turn == k; ++i) last = i + 1;
        for (size_t i = first; i < last; ++i)
            if (t.source[i].role == Role::Check) return i;
        while (last > first && t.source[last - 1].role == Role::Blank) --last;
        return first == t.source.size() ? 0 : last;
    };

    // The state of the turn being written anew.
    struct Writing {
        std::vector<long> kept;  // of each new line
        size_t next = 0;         // the next new line to write
        long oldIndex = 0;       // the next old reply line of the source
        bool wroteReply = false;
    };
    std::vector<Writing> writing(static_cast<size_t>(turns) + 1);
    for (int k = -1; k < turns; ++k) {
        const size_t r = static_cast<size_t>(k + 1);
        if (rewrite[r]) writing[r].kept = KeptLines(turnOf(k).reply, replies[r]);
    }
    auto put = [&](int k, std::string text, std::string end) {
        Writing& w = writing[static_cast<size_t>(k + 1)];
        // A blank first line of the start would read as spacing.
        if (k < 0 && !w.wroteReply && (text.empty() || TrimRight(text).empty())) text = "\\";
        w.wroteReply = true;
        out.push_back({std::move(text), std::move(end)});
    };
    // The new lines of turn k from the next one up to the next that keeps an old line.
    auto writeNew = [&](int k) {
        Writing& w = writing[static_cast<size_t>(k + 1)];
        const std::vector<std::string>& now = replies[static_cast<size_t>(k + 1)];
        while (w.next < now.size() && w.kept[w.next] < 0) {
            std::string text(TrimRight(GameToUtf8(now[w.next])));
            if (NeedsEscape(text)) text = "\\" + text;
            // An added line ends as the line before it does.
            put(k, std::move(text),
                out.empty() || out.back().end.empty() ? t.newline : out.back().end);
            ++w.next;
        }
    };
    std::vector<std::vector<int>> emptyAt(t.source.size() + 1);
    for (int k = -1; k < turns; ++k) {
        const size_t r = static_cast<size_t>(k + 1);
        if (rewrite[r] && lastReplyOf[r] == t.source.size()) emptyAt[emptySlot(k)].push_back(k);
    }

    for (size_t i = 0; i <= t.source.size(); ++i) {
        for (int k : emptyAt[i]) writeNew(k);
        if (i == t.source.size()) break;
        const Transcript::SourceLine& s = t.source[i];
        const size_t r = static_cast<size_t>(s.turn + 1);
        if (!rewrite[r] || s.role != Role::Reply) {
            out.push_back({s.text, s.end});
            continue;
        }
        Writing& w = writing[r];
        const long old = w.oldIndex++;
        writeNew(s.turn);
        if (w.next < w.kept.size() && w.kept[w.next] == old) {
            put(s.turn, s.text, s.end);  // the old line stays as it was written
            ++w.next;
        }
        if (i == lastReplyOf[r]) writeNew(s.turn);
    }

    std::string file = t.bom ? "\xEF\xBB\xBF" : "";
    for (size_t i = 0; i < out.size(); ++i) {
        file += out[i].text;
        // A line that is no longer the last one needs its line end.
        std::string_view end = out[i].end.empty() && i + 1 < out.size() ? t.newline : out[i].end;
        // A lone CR that now stands before an empty line ending in LF would read as one CR LF.
        if (end == "\r" && i + 1 < out.size() && out[i + 1].text.empty() &&
            out[i + 1].end.starts_with('\n'))
            end = "\r\n";
        file += end;
    }
    return file;
}

}  // namespace vm
