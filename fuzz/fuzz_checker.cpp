// libFuzzer target: the game checker on a game loaded from arbitrary bytes. The input holds the
// seven project files one after another, each ended by the bytes "\xFF\xFEVM" (a missing part
// is an empty file). Every diagnostic must be one line of text, and the JSON report a single
// document whose strings hold no raw control character.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "authoring/Checker.h"
#include "database/GameDatabase.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const auto next = [&rest] {
        constexpr std::string_view end("\xFF\xFEVM", 4);
        const size_t at = rest.find(end);
        const std::string_view part = rest.substr(0, at);
        rest = at == std::string_view::npos ? std::string_view{} : rest.substr(at + end.size());
        return part;
    };
    vm::GameDatabase db;
    db.Settings.Load(next());
    db.Vocabulary.Load(next());
    db.Locations.Load(next());
    db.Messages.Load(next());
    db.Objects.Load(next());
    db.IntMessages.Load(next());
    db.Tables.Load(next());

    const std::vector<vm::check::Diagnostic> found = vm::check::CheckGame(db);
    for (const vm::check::Diagnostic& d : found) {
        const std::string line = vm::check::FormatDiagnostic(d);
        for (const char ch : line)
            if (static_cast<unsigned char>(ch) < 0x20) std::abort();
    }
    const std::string json = vm::check::FormatJson(found);
    // Every line break of the document lies between its values, never inside a string.
    bool inString = false, escaped = false;
    for (const char ch : json) {
        if (inString && static_cast<unsigned char>(ch) < 0x20) std::abort();
        if (escaped)
            escaped = false;
        else if (ch == '\\')
            escaped = inString;
        else if (ch == '"')
            inString = !inString;
    }
    if (inString) std::abort();
    return 0;
}
