// How the commands meet the terminal: in UTF-8 both ways, the game's own bytes (Windows-1252
// over Latin-1) converted at the standard streams and at the files named on the command line,
// or, with --encoding raw, the game's bytes as they are for scripts that want them.
#pragma once

#include <iostream>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Commands.h"
#include "platform/GameCharset.h"

namespace vm::cli {

enum class TextEncoding { Utf8, Raw };

// Takes "--encoding E" (or "--encoding=E") out of `args`, before any "--" (the rest is the
// command's to read). False after the usage
// error has been reported (the command then ends with ExitUsage).
inline bool TakeEncoding(const char* command, std::vector<std::string>& args,
                         TextEncoding& encoding) {
    encoding = TextEncoding::Utf8;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--") break;  // the rest are names, whatever they look like
        // "--encoding E" and "--encoding=E", as every option takes its value.
        const bool joined = args[i].rfind("--encoding=", 0) == 0;
        if (args[i] != "--encoding" && !joined) continue;
        if (!joined && i + 1 >= args.size()) {
            UsageError(command, "--encoding needs a value");
            return false;
        }
        const std::string value = joined ? args[i].substr(11) : args[i + 1];
        if (value == "utf-8" || value == "UTF-8" || value == "utf8") {
            encoding = TextEncoding::Utf8;
        } else if (value == "raw") {
            encoding = TextEncoding::Raw;
        } else {
            UsageError(command, "--encoding takes utf-8 or raw, not \"" + value + "\"");
            return false;
        }
        args.erase(args.begin() + static_cast<long>(i),
                   args.begin() + static_cast<long>(i) + (joined ? 1 : 2));
        --i;
    }
    return true;
}

// A game text for the terminal or a file named on the command line.
inline std::string ForTerminal(std::string_view game, TextEncoding encoding) {
    return encoding == TextEncoding::Raw ? std::string(game) : GameToUtf8(game);
}

// A text the program made in UTF-8 from game texts (a diff, a failed check) for the terminal:
// with raw, back in the game's bytes; a character that came from elsewhere (a file name) keeps
// its UTF-8.
inline std::string Utf8ForTerminal(const std::string& utf8, TextEncoding encoding) {
    if (encoding == TextEncoding::Utf8) return utf8;
    uint32_t bad = 0;
    std::optional<std::string> game = Utf8ToGame(utf8, bad);
    return game ? std::move(*game) : utf8;
}

// A stream buffer that takes the game's bytes and hands them on as UTF-8. A write that the
// buffer behind it refuses fails here too, so the stream's state tells of a full disk.
class Utf8StreamBuffer final : public std::streambuf {
  public:
    explicit Utf8StreamBuffer(std::streambuf* target) : target_(target) {
        setp(buffer_, buffer_ + sizeof buffer_);
    }
    ~Utf8StreamBuffer() override { Drain(); }
    Utf8StreamBuffer(const Utf8StreamBuffer&) = delete;
    Utf8StreamBuffer& operator=(const Utf8StreamBuffer&) = delete;

  protected:
    int_type overflow(int_type c) override {
        if (!Drain()) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return Drain() && target_->pubsync() == 0 ? 0 : -1; }

  private:
    bool Drain() {
        const std::string utf8 =
            GameToUtf8(std::string_view(pbase(), static_cast<size_t>(pptr() - pbase())));
        setp(buffer_, buffer_ + sizeof buffer_);
        const auto n = static_cast<std::streamsize>(utf8.size());
        return target_->sputn(utf8.data(), n) == n;
    }

    std::streambuf* target_;
    char buffer_[8192];
};

// While it lives, what the command writes to standard output in the game's bytes reaches the
// terminal in UTF-8 (nothing changes with raw). Only for a command whose standard output is
// made of game texts and the program's own ASCII.
class GameTextStdout {
  public:
    explicit GameTextStdout(TextEncoding encoding) {
        if (encoding == TextEncoding::Raw) return;
        buffer_.emplace(std::cout.rdbuf());
        old_ = std::cout.rdbuf(&*buffer_);
    }
    ~GameTextStdout() {
        if (!buffer_) return;
        std::cout.flush();
        const std::ios::iostate state = std::cout.rdstate();
        std::cout.rdbuf(old_);
        std::cout.setstate(state);
    }
    GameTextStdout(const GameTextStdout&) = delete;
    GameTextStdout& operator=(const GameTextStdout&) = delete;

  private:
    std::optional<Utf8StreamBuffer> buffer_;
    std::streambuf* old_ = nullptr;
};

}  // namespace vm::cli
