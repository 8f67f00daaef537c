// The printed lines of a headless game and the answers typed to its boxes.
#include "authoring/TranscriptOutput.h"

#include <cctype>

#include "platform/GameCharset.h"

namespace vm {

void PrintedOutput::LineAppended(const std::string& line) {
    Pending p{line, 0, false, {}};
    if (Explain) p.writers = output_.WritersOf(output_.Lines().size() - 1);
    if (!carried_.empty() && line.compare(0, carried_.size(), carried_) == 0) {
        p.printed = carried_.size();
        p.written = true;
        carried_.clear();
    } else if (!carried_.empty() && !line.empty() && carried_.compare(0, line.size(), line) == 0) {
        // Wrapping broke the continued line earlier than before: this piece is already
        // printed, and so is the start of the next (after the space at the break).
        p.printed = line.size();
        p.written = true;
        carried_.erase(0, line.size());
        if (!carried_.empty() && carried_.front() == ' ') carried_.erase(0, 1);
    } else {
        carried_.clear();
    }
    pending_.push_back(std::move(p));
    ++shown_;
}

void PrintedOutput::LastLineRemoved() {
    --shown_;
    carried_.clear();
    if (pending_.empty()) return;
    const Pending& p = pending_.back();
    if (p.written) carried_ = p.text.substr(0, p.printed);
    pending_.pop_back();
}

void PrintedOutput::Cleared() {
    Flush(true);
    pending_.clear();
    carried_.clear();
    if (shown_ > 0) sink_(ClearedLine);
    shown_ = 0;
}

void PrintedOutput::Flush(bool all) {
    const bool open = output_.LineOpen && !pending_.empty();
    const size_t n = pending_.size() - (open && !all ? 1 : 0);
    for (size_t i = 0; i < n; ++i) {
        Pending& p = pending_[i];
        if (!p.written || p.printed < p.text.size()) {
            if (Explain) sink_(Explain(p.writers));
            sink_(std::string_view(p.text).substr(p.printed));
        }
        p.printed = p.text.size();
        p.written = true;
    }
    // An open line stays known after it was printed, so that its continuation can be told
    // apart from it.
    const size_t keep = open ? 1 : 0;
    pending_.erase(pending_.begin(), pending_.end() - static_cast<long>(keep));
}

std::string PrintedOutput::Unprinted() const {
    if (!output_.LineOpen || pending_.empty()) return {};
    const Pending& p = pending_.back();
    return p.printed < p.text.size() ? p.text.substr(p.printed) : std::string();
}

std::vector<std::string> BoxLines(const std::string& text, const std::string& title) {
    std::vector<std::string> lines{title};
    for (std::string& line : SplitTextLines(text)) lines.push_back(std::move(line));
    return lines;
}

std::optional<MsgAnswer> BoxAnswer(MsgButtons buttons, const std::string& line) {
    if (buttons != MsgButtons::YesNo)
        return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Cancel;
    std::string a;
    for (char c : line)
        if (c != ' ' && c != '\t')
            a += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (a == "y" || a == "yes") return MsgAnswer::Yes;
    if (a == "n" || a == "no") return MsgAnswer::No;
    return std::nullopt;
}

MsgAnswer BoxAnswerAtEnd(MsgButtons buttons) {
    return buttons == MsgButtons::YesNo ? MsgAnswer::No : *BoxAnswer(buttons, "");
}

std::string TypedLine(std::string line) {
    for (char& c : line) c = static_cast<char>(GameUpper(static_cast<unsigned char>(c)));
    return line;
}

}  // namespace vm
