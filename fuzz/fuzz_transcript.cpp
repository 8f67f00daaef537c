// Fuzz target for transcript test files: any bytes are read or refused with a line, never
// crash; a file that reads is blessed with the replies it expects and comes back byte for byte,
// and blessed with other replies it reads back with them and keeps its turns.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/Transcript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const vm::TranscriptParse parsed = vm::ParseTranscript(bytes);
    if (!parsed.transcript) {
        if (parsed.error.what.empty()) std::abort();
        return 0;
    }
    const vm::Transcript& t = *parsed.transcript;
    std::vector<std::vector<std::string>> same, other;
    same.push_back(t.start.reply);
    for (const vm::TranscriptTurn& turn : t.turns) same.push_back(turn.reply);
    for (auto& reply : same)
        while (!reply.empty() && reply.back().empty()) reply.pop_back();
    // Other replies: each turn's lines shifted by one turn, a directive-like line among them.
    for (size_t k = 0; k < same.size(); ++k) {
        other.push_back(same[(k + 1) % same.size()]);
        if (k % 2) other.back().insert(other.back().begin(), "> not typed");
    }
    if (vm::BlessedTranscript(t, same, vm::BlessScope::FailingTurns) != bytes) std::abort();
    for (const vm::BlessScope scope : {vm::BlessScope::FailingTurns, vm::BlessScope::EveryTurn}) {
        const std::string blessed = vm::BlessedTranscript(t, other, scope);
        const vm::TranscriptParse again = vm::ParseTranscript(blessed);
        if (!again.transcript || again.transcript->turns.size() != t.turns.size()) std::abort();
        if (vm::BlessedTranscript(*again.transcript, other, scope) != blessed) std::abort();
    }
    return 0;
}
