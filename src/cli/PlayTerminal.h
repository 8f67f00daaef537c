// play on a terminal (standard input and output both a terminal): lines are read with line
// editing and history, the boxes are answered with one key, and a PAUSE ends at a key. The
// terminal is put back as it was on every way out, a fatal signal included.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace vm::cli {

class PlayTerminal {
  public:
    // Nothing is changed on the terminal until a line or a key is read.
    PlayTerminal();
    ~PlayTerminal();
    PlayTerminal(const PlayTerminal&) = delete;
    PlayTerminal& operator=(const PlayTerminal&) = delete;

    // Standard input and standard output are both a terminal.
    static bool Interactive();
    // The terminal's width in characters now (it follows a resize); 0 when it is not known.
    static unsigned long Width();

    // A line typed at the editor after `prompt` (the game's text in the terminal's UTF-8), in
    // the terminal's bytes; nullopt at the end of input (Ctrl+D on an empty line). The rows the
    // editor used are cleared when it returns: the game writes the line back in its own form.
    std::optional<std::string> ReadLine(const std::string& prompt);
    // One key, with the terminal in raw mode while it waits; nullopt at the end of input.
    std::optional<char> ReadKey();
    // Waits `micros`, or less when a key is pressed (the key is taken).
    void Pause(long long micros);

  private:
    struct Editor;
    std::unique_ptr<Editor> editor_;
};

}  // namespace vm::cli
