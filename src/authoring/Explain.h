// "Which entry wrote this line": an observer that tells the game's output who is writing, so
// that every line keeps its writers (a condact of an entry, or a step of the turn cycle), and
// names those writers for the author.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/GameOutput.h"
#include "runtime/RuntimeObserver.h"

namespace vm {

struct GameDatabase;

// One writer of output. Positions count from 0 here and from 1 where they are shown.
struct LineWriter {
    enum class Kind : uint8_t { Unknown, Condact, Echo, Prompt, Description, NoEntryReply };
    Kind kind = Kind::Unknown;
    // Condact: the condact; Description: the DESC condact that asked for it, if one did;
    // NoEntryReply: the table scanned. 65535 where nothing is named.
    uint16_t table = 65535, entry = 65535, condact = 65535;
    uint16_t location = 65535;  // Description
    bool operator==(const LineWriter&) const = default;
};

// The writer as the author reads it: "table 3, entry 2, condact 1: MES 4", "prompt",
// "description of location 7 (table 3, entry 5, condact 1: DESC)", "echo of the typed
// line", "no entry of table 3 matched".
std::string WriterText(const LineWriter& writer, const GameDatabase& db);

class ExplainRecorder;

// What the author is shown for one line of the output: each of its writers in the order they
// wrote, and under the writer that is an entry's condact (or a DESC), the listing of that
// entry with the condact's line marked "> ".
std::vector<std::string> ExplainedLine(const std::vector<WriterId>& writers,
                                       const ExplainRecorder& recorder, const GameDatabase& db);

class ExplainRecorder final : public RuntimeObserver {
  public:
    // Turns on the output's writer tags.
    explicit ExplainRecorder(GameOutput& output);
    ~ExplainRecorder() override;
    ExplainRecorder(const ExplainRecorder&) = delete;
    ExplainRecorder& operator=(const ExplainRecorder&) = delete;

    // The writer an id of the output stands for (Unknown for 0 or an id not handed out).
    const LineWriter& Writer(WriterId id) const;
    // The writer of whatever is written now (a box's text, say).
    const LineWriter& Current() const { return Writer(current_); }

    void CondactStarted(uint16_t table, uint16_t entryPosition, uint16_t condactIndex) override;
    void LocationDescribed(uint16_t location) override;
    void TurnStep(Step step, uint16_t table) override;

  private:
    void Become(const LineWriter& writer);
    struct Hash {
        size_t operator()(const LineWriter& w) const;
    };
    GameOutput& output_;
    std::vector<LineWriter> writers_;  // by id; 0 is Unknown
    std::unordered_map<LineWriter, WriterId, Hash> ids_;
    WriterId current_ = 0;
    WriterId condact_ = 0;  // the condact running, while the last writer is one
};

}  // namespace vm
