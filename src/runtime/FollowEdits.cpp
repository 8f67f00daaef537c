// Playing a game again from its start, and what changed in its replies.
#include "runtime/FollowEdits.h"

#include <algorithm>

#include "platform/Trace.h"
#include "runtime/GameTurns.h"
#include "runtime/Parser.h"

namespace vm {

// Plays a recorded script of typed lines and box answers against a game, and finds where the game
// no longer follows it. PlayOn calls Turn for the start and then for each line; Turn compares the
// line's known words with the recorded ones before typing it, and SettleTurn feeds the recorded
// answers to the boxes that come up. Lines and answers are taken through running positions, so
// turns must be played in order. When a turn breaks the script, PlayOn plays the lines before it
// once more. TurnTranscript records what each turn wrote while passing the calls on, so that two
// plays can be compared.
std::vector<std::string> KnownWords(const WordLookup& words, std::string_view line) {
    NullTrace quiet;
    std::vector<std::string> known;
    const std::vector<std::string> phrases = SplitLine(words, quiet, line);
    for (size_t p = 0; p < phrases.size(); ++p) {
        if (p > 0) known.emplace_back("|");
        const std::string_view phrase = phrases[p];
        size_t start = 0;
        while (start < phrase.size()) {
            size_t end = phrase.find(' ', start);
            if (end == std::string_view::npos) end = phrase.size();
            const std::string_view word = phrase.substr(start, end - start);
            start = end + 1;
            if (!word.empty() && words.Find(word)) known.emplace_back(word);
        }
    }
    return known;
}

// True when `then` appears in `now` in the same order, gaps allowed: "get lamp" is still found in
// "get brass lamp". The "|" between phrases is compared like a word, so a line no longer cut where
// it was fails.
bool StillKnown(const std::vector<std::string>& then, const std::vector<std::string>& now) {
    // A word added to the vocabulary since may stand between them.
    size_t at = 0;
    for (const std::string& word : then) {
        while (at < now.size() && now[at] != word) ++at;
        if (at == now.size()) return false;
        ++at;
    }
    return true;
}

void TurnTranscript::Restart() {
    lines_.clear();
    starts_.assign(1, 0);
}

void TurnTranscript::TurnBegins() {
    starts_.push_back(lines_.size());
}

std::vector<std::string> TurnTranscript::Reply(size_t t) const {
    if (t >= starts_.size()) return {};
    const size_t end = t + 1 < starts_.size() ? starts_[t + 1] : lines_.size();
    return {lines_.begin() + static_cast<ptrdiff_t>(starts_[t]),
            lines_.begin() + static_cast<ptrdiff_t>(end)};
}

std::pair<size_t, size_t> TurnTranscript::ShownLines(size_t t, size_t shown) const {
    if (t >= starts_.size()) return {0, 0};
    // The area shows the last `shown` lines written, none of them a clearing.
    const size_t top = lines_.size() - std::min(shown, lines_.size());
    const size_t begin = std::max(starts_[t], top);
    const size_t end = t + 1 < starts_.size() ? starts_[t + 1] : lines_.size();
    if (begin >= end) return {0, 0};
    return {begin - top, end - top};
}

void TurnTranscript::LineAppended(const std::string& line) {
    if (starts_.empty()) starts_.push_back(0);
    lines_.push_back(line);
    if (inner_) inner_->LineAppended(line);
}

void TurnTranscript::FirstLineRemoved() {
    // The transcript keeps the line: only the listener behind it drops it.
    if (inner_) inner_->FirstLineRemoved();
}

void TurnTranscript::LastLineRemoved() {
    // The open line is continued: the whole of it is the turn's that continues it.
    if (!lines_.empty()) lines_.pop_back();
    // With five lines and a turn starting at 5, removing the last moves that start to 4, so the
    // line written in its place falls to the new turn. Without this the start would point past the
    // end.
    for (size_t& s : starts_) s = std::min(s, lines_.size());
    if (inner_) inner_->LastLineRemoved();
}

void TurnTranscript::Cleared() {
    if (starts_.empty()) starts_.push_back(0);
    // Earlier lines stay and a marker is added, so a turn that clears the text compares as
    // different from one that does not.
    lines_.emplace_back("\f");
    if (inner_) inner_->Cleared();
}

void TurnTranscript::ColoursChanged() {
    if (inner_) inner_->ColoursChanged();
}

std::optional<size_t> FirstChangedTurn(const TurnTranscript& before, const TurnTranscript& now,
                                       size_t turns) {
    for (size_t t = 0; t < turns; ++t)
        if (before.Reply(t) != now.Reply(t)) return t;
    return std::nullopt;
}

namespace {

using End = PlayedAgain::End;

// Answers the turn's boxes from the script, from answer `next` on, `count` of them; pauses end
// at once.
End SettleTurn(GameTurns& game, const GameWait* wait, const PlayUndo::Script& script, size_t& next,
               size_t count, const PlayAgainHooks& hooks) {
    size_t used = 0;
    while (true) {
        switch (wait->kind) {
            case GameWait::Kind::Pause:
                wait = &game.Answer(MsgAnswer::Ok);
                break;
            case GameWait::Kind::Box:
            // An answer fits only while this turn has some left, so a new box cannot take the next
            // turn's. Its caption must match too, if one was recorded; beyond the end of
            // `captions` any box will do.
            case GameWait::Kind::Key: {
                // Another box than the one answered here has no answer either.
                if (used == count || next >= script.answers.size() ||
                    (next < script.captions.size() && script.captions[next] != wait->caption))
                    return End::BoxNew;
                const MsgAnswer answer = script.answers[next++];
                ++used;
                // Told before the game goes on, since `wait` is replaced by the next line.
                if (hooks.answered) hooks.answered(wait->buttons, answer, wait->caption);
                wait = &game.Answer(answer);
                break;
            }
            case GameWait::Kind::Line:
            case GameWait::Kind::Ended:
                if (used < count) {
                    // Steps over the answers no box asked for: with 3 recorded and 1 used, `next`
                    // moves on by 2.
                    next += count - used;
                    return End::BoxGone;
                }
                return End::Whole;
        }
    }
}

// Index 0 holds the count for the game's start and k + 1 that for line k; a turn without a count
// has no answers.
size_t AnswersOf(const PlayUndo::Script& script, size_t turn) {
    return turn < script.turnAnswers.size() ? script.turnAnswers[turn] : 0;
}

}  // namespace

PlayingAgain::PlayingAgain(GameTurns& game, PlayUndo::Script script, PlayAgainHooks hooks)
    : game_(game), script_(std::move(script)), hooks_(std::move(hooks)) {
    Begin(script_);
}

void PlayingAgain::Begin(const PlayUndo::Script& script) {
    attempt_ = script;
    played_ = PlayedAgain{};
    played_.typed = attempt_.lines.size();
    started_ = false;
    next_ = 0;
    answer_ = 0;
    words_.reset();
}

bool PlayingAgain::Turn() {
    if (!started_) {
        started_ = true;
        if (hooks_.restart) hooks_.restart();
        // `at` stays 0 when the start itself breaks the script, which is how PlayOn tells that
        // there is no earlier line to go back to.
        played_.end =
            SettleTurn(game_, &game_.Start(), attempt_, answer_, AnswersOf(attempt_, 0), hooks_);
        if (played_.end == End::BoxNew) played_.startWaits = true;
        if (played_.end == End::Whole && game_.Ended()) played_.end = End::GameClosed;
        // Indexed once: the vocabulary stands still while the game is played again.
        if (played_.end == End::Whole) words_.emplace(game_.Runtime().State().Db.Vocabulary, true);
        return played_.end != End::Whole || attempt_.lines.empty();
    }
    const size_t k = next_++;
    const std::string& line = attempt_.lines[k];
    // Checked before the line is typed, so an end by Word leaves the game standing just before
    // that line and needs no second play.
    std::vector<std::string> known = KnownWords(*words_, line);
    if (k < attempt_.known.size() && !StillKnown(attempt_.known[k], known)) {
        played_.end = End::Word;
        played_.at = k + 1;
        for (const std::string& w : attempt_.known[k])
            if (std::find(known.begin(), known.end(), w) == known.end()) {
                played_.word = w;
                break;
            }
        return true;
    }
    if (hooks_.typed) hooks_.typed(line, std::move(known));
    played_.end =
        SettleTurn(game_, &game_.Type(line), attempt_, answer_, AnswersOf(attempt_, k + 1), hooks_);
    if (played_.end == End::Whole && game_.Ended()) played_.end = End::GameClosed;
    // Set even when the turn broke the script, as the line has been played by then; PlayOn's
    // second play brings the count back.
    played_.stand = k + 1;
    if (played_.end != End::Whole) played_.at = k + 1;
    return played_.end != End::Whole || next_ == attempt_.lines.size();
}

bool PlayingAgain::PlayOn(const std::function<bool()>& enough) {
    while (!ended_) {
        if (!Turn()) {
            // Asked only after a turn, so each call makes some progress. False means paused, and
            // calling again goes on from the same place.
            if (enough && enough()) return false;
            continue;
        }
        if (again_) {
            // The lines before the turn that broke the script played as they did the first time.
            result_.stand = played_.stand;
            result_.startWaits = played_.startWaits;
            ended_ = true;
        } else if (played_.end == End::Whole || played_.end == End::Word || played_.at == 0) {
            result_ = played_;
            ended_ = true;
        } else {
            // The turn that broke the script does not stand: the game is played once more to
            // the line before it.
            result_ = played_;
            again_ = true;
            Begin(script_.Head(played_.at - 1));
        }
        if (!ended_ && enough && enough()) return false;
    }
    return true;
}

PlayedAgain PlayAgain(GameTurns& game, const PlayUndo::Script& script,
                      const PlayAgainHooks& hooks) {
    PlayingAgain playing(game, script, hooks);
    playing.PlayOn({});
    return playing.Result();
}

std::string PlayedAgainNote(const PlayedAgain& played, const PlayUndo::Script& script) {
    if (played.end == End::Whole) return {};
    const size_t dropped = played.typed - std::min(played.typed, played.stand);
    // `at` counts from 1 and indexes the lines, so `script` must be the whole script that was
    // played, not the shortened one.
    std::string where = played.at == 0 ? std::string("The game's start")
                                       : "Line " + std::to_string(played.at) + ", \"" +
                                             script.lines[played.at - 1] + "\",";
    std::string why;
    switch (played.end) {
        case End::Word:
            why = " uses " + played.word + ", a word the game no longer knows";
            if (played.word == "|") why = " is no longer cut into phrases where it was";
            break;
        case End::BoxGone:
            why = " no longer asks the box answered there";
            break;
        case End::BoxNew:
            why = " now asks a box that has no answer";
            break;
        case End::GameClosed:
            why = " now ends the game";
            break;
        case End::Whole:
            break;
    }
    return where + why + ": the replay ends there, " + std::to_string(dropped) +
           (dropped == 1 ? " line" : " lines") + " left out.";
}

}  // namespace vm
