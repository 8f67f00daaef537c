// The web player's WebAssembly side: the game's files handed in from memory, the turn-based game
// over them, and each step's printed lines and what the game waits for handed back. No file, no
// thread, no wait: the page does the waiting. Texts cross as UTF-8; the game reads its own 8-bit
// characters.
//
// The page writes into the buffer that vm_buffer answers and calls a function with the lengths;
// each step answers its result as one text at vm_result_data (vm_result_size bytes):
//   line 1: the wait: "line", "box", "key", "pause" or "ended"
//   line 2: the buttons: "ok", "okcancel" or "yesno"; line 3: the pause in milliseconds
//   line 4: the caption; line 5: the number n of lines of the box's text; then those n lines;
//   then the printed lines, one a line ("\f" for a cleared area).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "authoring/TranscriptOutput.h"
#include "database/GameDatabase.h"
#include "platform/Beep.h"
#include "platform/GameCharset.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "platform/Title.h"
#include "platform/Trace.h"
#include "runtime/GameTurns.h"

#define VM_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace vm::web {
namespace {

class NoBeep final : public Beep {
  public:
    void Sound() override {}
};

// The game's files in the order the desktop reads them.
inline constexpr const char* FileNames[7] = {
    SettingsFileName, VocabularyFileName,  LocationsFileName, MessagesFileName,
    ObjectsFileName,  IntMessagesFileName, TablesFileName};

LoadStatus LoadFile(GameDatabase& db, int file, std::string_view bytes) {
    switch (file) {
        case 0:
            return db.Settings.Load(bytes);
        case 1:
            return db.Vocabulary.Load(bytes);
        case 2:
            return db.Locations.Load(bytes);
        case 3:
            return db.Messages.Load(bytes);
        case 4:
            return db.Objects.Load(bytes);
        case 5:
            return db.IntMessages.Load(bytes);
        default:
            return db.Tables.Load(bytes);
    }
}

// A line the player typed, as the game's bytes: what the game's set lacks is left out, as
// play and the Test window's input line leave it out.
std::string ToGame(const std::string& utf8) {
    std::string refused;
    return TypedUtf8ToGame(utf8, refused);
}

std::string ToUtf8(std::string_view game) {
    return GameToUtf8(game);
}

// One published game in the page.
struct Player {
    std::optional<std::string> files[7];
    GameDatabase db;
    NullTrace trace;
    MemoryTitle title;
    NoBeep beep;
    std::unique_ptr<StdRandom> random;
    std::unique_ptr<FixedColumnLayout> layout;
    std::unique_ptr<GameTurns> game;
    std::unique_ptr<PrintedOutput> view;
    std::vector<std::string> printed;
};

Player* player = nullptr;
std::string buffer;
std::string result;

void Result(const GameWait& wait) {
    Player& p = *player;
    // A box shows everything before it, the open line too, as play prints it; a pause shows
    // the lines the text after it can no longer continue.
    p.view->Flush(wait.kind == GameWait::Kind::Box || wait.kind == GameWait::Kind::Key ||
                  wait.kind == GameWait::Kind::Ended);
    static const char* const kinds[] = {"line", "box", "key", "pause", "ended"};
    static const char* const buttons[] = {"ok", "okcancel", "yesno"};
    result = kinds[static_cast<int>(wait.kind)];
    result += "\n";
    result += buttons[static_cast<int>(wait.buttons)];
    result += "\n" + std::to_string(wait.pause.count() / 1000) + "\n";
    result += ToUtf8(wait.caption) + "\n";
    const std::vector<std::string> text =
        wait.kind == GameWait::Kind::Box || wait.kind == GameWait::Kind::Key
            ? SplitTextLines(wait.text)
            : std::vector<std::string>{};
    result += std::to_string(text.size()) + "\n";
    for (const std::string& line : text) result += ToUtf8(line) + "\n";
    for (const std::string& line : p.printed) result += ToUtf8(line) + "\n";
    p.printed.clear();
}

}  // namespace
}  // namespace vm::web

using namespace vm;
using namespace vm::web;

// A buffer of at least `size` bytes for the page to write into.
VM_EXPORT(vm_buffer) char* vm_buffer(uint32_t size) {
    buffer.resize(size);
    return buffer.data();
}

VM_EXPORT(vm_result_data) const char* vm_result_data() {
    return result.data();
}

VM_EXPORT(vm_result_size) uint32_t vm_result_size() {
    return static_cast<uint32_t>(result.size());
}

// A new, empty game to hand files to.
VM_EXPORT(vm_new) void vm_new() {
    delete player;
    player = new Player;
}

// File `file` of the game (0 settings, 1 vocabulary, 2 locations, 3 messages, 4 objects,
// 5 internal messages, 6 tables): the buffer's first `size` bytes. A file not handed in is
// missing, as in a folder without it.
VM_EXPORT(vm_add_file) void vm_add_file(int file, uint32_t size) {
    if (!player || file < 0 || file > 6 || size > buffer.size()) return;
    player->files[file] = buffer.substr(0, size);
}

// Reads the files. 1 when the game can be played; 0 when not, with the reasons as the result.
// `width`: characters a line (0: no wrapping); `seed`: used when `seeded`, else the clock.
VM_EXPORT(vm_open) int vm_open(uint32_t width, uint32_t seed, int seeded) {
    if (!player) return 0;
    Player& p = *player;
    // The files as start-up reads them, in its order; a missing internal messages file gives
    // the defaults, any other missing file leaves its store empty.
    std::string problems;
    for (int f = 0; f < 7; ++f) {
        if (!p.files[f] && f != 5) continue;
        const LoadStatus status =
            LoadFile(p.db, f, p.files[f] ? *p.files[f] : MGameIntMessage::DefaultFile());
        if (status.Complete()) continue;
        problems += std::string(FileNames[f]) + " could not be read completely";
        problems += status.ok ? "" : ": " + status.error;
        for (const std::string& sentence : status.dropped) problems += "; " + sentence;
        problems += ".\n";
    }
    const bool complete = problems.empty();
    const bool playable = p.db.Vocabulary.Count() > 0 && p.db.Locations.Count() > 0 &&
                          p.db.Tables.Count() > 0 && p.db.IntMessages.Count() > 0 &&
                          p.db.Settings.StartLocation != 0;
    if (!complete || !playable) {
        result = ToUtf8(complete ? "The game cannot start: it has no words, locations, "
                                   "action tables or internal messages, or no start location."
                                 : problems);
        return 0;
    }
    p.title.SetTitle(ApplicationTitle);
    p.random = seeded ? std::make_unique<StdRandom>(seed) : std::make_unique<StdRandom>();
    p.layout = std::make_unique<FixedColumnLayout>(width, 1 << 30);
    p.game = std::make_unique<GameTurns>(p.db, *p.layout,
                                         TurnSeams{p.trace, p.title, p.beep, *p.random});
    p.view = std::make_unique<PrintedOutput>(
        p.game->Output(), [&p](std::string_view line) { p.printed.emplace_back(line); });
    p.game->Output().SetView(p.view.get());
    return 1;
}

VM_EXPORT(vm_start) void vm_start() {
    if (player && player->game) Result(player->game->Start());
}

// A typed line (the buffer's first `size` bytes), in capitals as the game takes it.
VM_EXPORT(vm_type) void vm_type(uint32_t size) {
    if (!player || !player->game || size > buffer.size()) return;
    Result(player->game->Type(TypedLine(ToGame(buffer.substr(0, size)))));
}

// The answer to a box or a key (0 OK, 1 Cancel, 2 Yes, 3 No), or the end of a pause.
VM_EXPORT(vm_answer) void vm_answer(int answer) {
    if (!player || !player->game || answer < 0 || answer > 3) return;
    Result(player->game->Answer(static_cast<MsgAnswer>(answer)));
}

// What a typed line (the buffer's first `size` bytes) answers a box with these buttons (0 OK,
// 1 OK/Cancel, 2 Yes/No): an answer as vm_answer takes it, or -1 for none.
VM_EXPORT(vm_line_answer) int vm_line_answer(int buttons, uint32_t size) {
    if (buttons < 0 || buttons > 2 || size > buffer.size()) return -1;
    const std::optional<MsgAnswer> a =
        BoxAnswer(static_cast<MsgButtons>(buttons), ToGame(buffer.substr(0, size)));
    return a ? static_cast<int>(*a) : -1;
}

// The end of play: every printed line, the open last line too, as the result's lines.
VM_EXPORT(vm_flush) void vm_flush() {
    result.clear();
    if (!player || !player->view) return;
    player->view->Flush(true);
    for (const std::string& line : player->printed) result += ToUtf8(line) + "\n";
    player->printed.clear();
}

// The game's own title, as the page shows it.
VM_EXPORT(vm_title) void vm_title() {
    result = player ? ToUtf8(player->title.GetTitle()) : std::string();
}

// The output area's colours as "background text" (6 hex digits each; "-" for the default).
VM_EXPORT(vm_colours) void vm_colours() {
    result.clear();
    if (!player || !player->game) return;
    const GameOutput& out = player->game->Output();
    auto hex = [](Rgb c) {
        static const char* const digits = "0123456789abcdef";
        std::string s(6, '0');
        for (int i = 5; i >= 0; --i, c >>= 4) s[static_cast<size_t>(i)] = digits[c & 0xF];
        return s;
    };
    result = (out.Background ? hex(*out.Background) : std::string("-")) + " " + hex(out.TextColour);
}
