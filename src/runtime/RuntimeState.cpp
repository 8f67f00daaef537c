// A test game's inside: starting its game state, the internal messages with the names of the
// objects the input names, the trace, and the parser over the game's vocabulary.
#include "runtime/RuntimeState.h"

#include "platform/Trace.h"
#include "runtime/Parser.h"
#include "runtime/RuntimeObserver.h"

namespace vm {

RuntimeState::RuntimeState(GameDatabase& db, GameOutput& output, RuntimeSeams seams)
    : Db(db),
      Output(output),
      Seams(seams),
      Traces(seams.Tracer.Keeps()),
      Flags(std::make_unique<MGameFlags>()),
      Bulbs(std::make_unique<MGameBulbs>()) {}

RuntimeState::~RuntimeState() = default;

void RuntimeState::IndexWords() {
    words_ = std::make_unique<WordLookup>(Db.Vocabulary, true);
}

const WordLookup& RuntimeState::Words() {
    if (!words_) words_ = std::make_unique<WordLookup>(Db.Vocabulary, false);
    return *words_;
}

void RuntimeState::TraceLine(const std::string& line) {
    Seams.Tracer.AddText(line);
}

void RuntimeState::InitGameState() {
    Flags = std::make_unique<MGameFlags>();
    Bulbs = std::make_unique<MGameBulbs>();
    SetFlag(FlagLocation, Db.Settings.StartLocation);
    CLS();
    const uint16_t count = Db.Objects.Count();
    for (uint16_t i = 0; i < count; ++i) {
        GameObject* obj = Db.Objects.ObjectAt(i);
        if (obj->StartLocation == LocCarried)
            SetFlag(FlagCarried, static_cast<uint16_t>(GetFlag(FlagCarried) + 1));
        if (obj->StartLocation == LocWorn)
            SetFlag(FlagWorn, static_cast<uint16_t>(GetFlag(FlagWorn) + 1));
        // Straight to the object: the store's number lookup for each of up to 65,500 objects
        // would make a game start quadratic.
        obj->Location = obj->StartLocation;
    }
}

namespace {

// The name as messages use it: a leading "A", "AN" or "SOME" (any case) is left out.
std::string Shortened(const std::string& name) {
    const size_t space = name.find(' ');
    if (space == std::string::npos) return name;
    std::string first = name.substr(0, space);
    for (char& c : first)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (first == "A" || first == "AN" || first == "SOME") return name.substr(space + 1);
    return name;
}

}  // namespace

std::string RuntimeState::IntMessText(uint16_t n) const {
    const std::string text = Db.IntMessages.GetMessageText(n);
    std::string out;
    out.reserve(text.size());
    // Looked up once, at the first "_" or "&".
    const GameObject* first = nullptr;
    const GameObject* second = nullptr;
    bool firstLooked = false, secondLooked = false;
    auto named = [&](uint16_t noun, uint16_t adjective) -> const GameObject* {
        // A phrase without a noun names no object, not the first one that has no noun.
        if (noun == 0) return nullptr;
        const uint16_t number = Db.Objects.FindByNounAndAdjective(noun, adjective);
        return number == NoneIndex ? nullptr : Db.Objects.FindByNumber(number);
    };
    for (char c : text) {
        if (c == '_') {
            if (!firstLooked) {
                first = named(GetFlag(FlagNoun1), GetFlag(FlagAdjective1));
                firstLooked = true;
            }
            if (first) {
                out += Shortened(first->ShortName);
                continue;
            }
        } else if (c == '&') {
            if (!secondLooked) {
                second = named(GetFlag(FlagNoun2), GetFlag(FlagAdjective2));
                secondLooked = true;
            }
            if (second) {
                out += Shortened(second->ShortName);
                continue;
            }
        }
        out += c;
    }
    return out;
}

void RuntimeState::DoIntMess(uint16_t n) {
    if (Observer) Observer->IntMessageShown(n);
    if (!Output.Discard) AddText(IntMessText(n), true);
}

std::vector<std::string> RuntimeState::SplitLine(std::string_view line) {
    std::vector<std::string> phrases = vm::SplitLine(Words(), Seams.Tracer, line);
    if (Observer) ReportWords(phrases);
    return phrases;
}

void RuntimeState::ReportWords(const std::vector<std::string>& phrases) {
    // The phrases hold only known words, each followed by a space but perhaps the last.
    for (const std::string& phrase : phrases) {
        size_t start = 0;
        while (start < phrase.size()) {
            size_t end = phrase.find(' ', start);
            if (end == std::string::npos) end = phrase.size();
            if (const MGameVocab* w =
                    Words().Find(std::string_view(phrase).substr(start, end - start)))
                Observer->WordTyped(static_cast<uint16_t>(w - &Db.Vocabulary.WordAt(0)));
            start = end + 1;
        }
    }
}

void RuntimeState::AnalysePhrase(std::string_view phrase) {
    vm::AnalysePhrase(Words(), *Flags, Seams.Tracer, phrase);
}

std::array<uint16_t, 7> RuntimeState::PhraseWords(std::string_view phrase) {
    MGameFlags scratch;
    NullTrace quiet;
    vm::AnalysePhrase(Words(), scratch, quiet, phrase);
    std::array<uint16_t, 7> words{};
    for (uint16_t i = 0; i < 7; ++i)
        words[i] = scratch.GetFlag(static_cast<uint16_t>(FlagVerb + i));
    return words;
}

}  // namespace vm
