// The generator of a maximal project: 65,500 words, locations (texts of about 200 characters,
// with exits), objects (descriptions of about 300 characters), messages and internal
// messages, and action tables holding 65,500 entries of a few condacts in all. Where the file
// formats allow it the elements are written in unsorted order, so loading pays for sorting.
// Header-only so that every benchmark can build the same project.
//
// By default the action tables hold random condacts and keys, as a damaged or foreign file
// might. The `editable` project is one the editors and the entry compiler could have made
// (every entry compiles, every key and object word names a word), so that the text form of a
// game carries it whole; it differs from the default only in its tables and object adjectives.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "database/ByteIO.h"
#include "database/GameDatabase.h"
#include "language/Catalogue.h"

namespace vm::bench {

inline constexpr uint32_t MaxCount = 65500;

// Word texts of the maximal vocabulary, so that benchmarks can type them.
inline std::string MaxProjectWord(uint32_t i) {
    std::string w = "W";
    do {
        w += static_cast<char>('A' + i % 26);
        i /= 26;
    } while (i);
    return w;
}

namespace detail {

inline std::vector<uint16_t> ShuffledNumbers(std::mt19937& rng) {
    std::vector<uint16_t> numbers(MaxCount);
    std::iota(numbers.begin(), numbers.end(), uint16_t{1});
    std::shuffle(numbers.begin(), numbers.end(), rng);
    return numbers;
}

inline std::string Prose(std::mt19937& rng, size_t length, bool lineBreaks) {
    static const char* const words[] = {
        "the",   "old",  "stone", "passage", "winds", "north",  "past", "a",   "dusty",  "lantern",
        "where", "cold", "water", "drips",   "from",  "arched", "roof", "and", "echoes", "softly"};
    std::string text;
    size_t sinceBreak = 0;
    while (text.size() < length) {
        if (!text.empty()) {
            if (lineBreaks && sinceBreak > 60) {
                text += "\r\n";
                sinceBreak = 0;
            } else {
                text += ' ';
            }
        }
        const std::string w = words[rng() % std::size(words)];
        text += w;
        sinceBreak += w.size() + 1;
    }
    return text;
}

// A condact that the compiler accepts in the maximal project: its data items name elements
// that exist (every number up to 65,500 is a location, message, internal message and object;
// tables run from 1 to 100; words of every type have the values 3 to 9,357).
inline void PutEditableCondAct(std::string& tab, std::mt19937& rng, bool last) {
    int opcode = op::DONE;
    if (!last) opcode = rng() % 2 ? 1 + rng() % ConditionCount : 101 + rng() % ActionCount;
    const std::string_view code = OperandCodeOf(opcode);
    uint16_t data[2] = {0, 0};
    for (int k = 0; k < DataItemCount(code); ++k) {
        switch (OperandKindOf(code, k + 1)) {
            case KindTable:
                data[k] = static_cast<uint16_t>(1 + rng() % 100);
                break;
            case KindNumber:
                data[k] = static_cast<uint16_t>(rng());
                break;
            case KindFlag:
            case KindBulb:
                data[k] = static_cast<uint16_t>(rng() % 257);
                break;
            case KindWord:
                data[k] = static_cast<uint16_t>(3 + rng() % 9355);
                break;
            default:
                data[k] = static_cast<uint16_t>(1 + rng() % MaxCount);
        }
    }
    PutU8(tab, static_cast<uint8_t>(opcode));
    PutU16(tab, data[0]);
    PutU16(tab, data[1]);
}

}  // namespace detail

// The seven files by their names, as bytes.
inline std::map<std::string, std::string> GenerateMaxProject(uint32_t seed = 1995,
                                                             bool editable = false) {
    std::mt19937 rng(seed);
    std::map<std::string, std::string> files;

    // Vocabulary: 13 movement nouns first, then words of every type; values repeat so that
    // there are synonyms.
    std::string& vcb = files[VocabularyFileName];
    for (uint32_t i = 0; i < MaxCount; ++i) {
        const uint8_t type = i < 13 ? 2 : static_cast<uint8_t>(1 + i % 7);
        const uint32_t value = i < 13 ? i + 1 : 1 + (i / 7) % MaxCount;
        vcb += MaxProjectWord(i) + " " + std::to_string(value) + " " +
               WTypeToString(static_cast<WordType>(type)) + "\r\n";
    }

    std::string& loc = files[LocationsFileName];
    for (const uint16_t n : detail::ShuffledNumbers(rng)) {
        PutU16(loc, n);
        PutText(loc, detail::Prose(rng, 200, true));
        for (int k = 0; k < ExitCount; ++k)
            PutU16(loc, k < 6 && rng() % 2 ? static_cast<uint16_t>(1 + rng() % MaxCount) : 0);
    }

    std::string& obj = files[ObjectsFileName];
    for (const uint16_t n : detail::ShuffledNumbers(rng)) {
        PutU16(obj, n);
        PutText(obj, "object " + std::to_string(n));
        PutText(obj, "There is an object numbered " + std::to_string(n) + " here.");
        PutU16(obj, static_cast<uint16_t>(1 + rng() % MaxCount));  // starting location
        PutU16(obj, static_cast<uint16_t>(14 + rng() % 1000));     // noun
        // Adjectives 1 and 2 have no word (those values are movement nouns and others).
        PutU16(obj, static_cast<uint16_t>(editable ? 3 + rng() % 47 : rng() % 50));  // adjective
        PutU16(obj, static_cast<uint16_t>(rng() % 20));                              // weight
        PutU16(obj, static_cast<uint16_t>(rng() % 100));                             // value
        PutU8(obj, rng() % 10 == 0);
        PutU8(obj, rng() % 10 == 0);
        PutU8(obj, rng() % 20 == 0);
        const std::string description = detail::Prose(rng, 300, true);
        PutU16(obj, static_cast<uint16_t>(description.size()));
        obj += description;
        PutU8(obj, 0);
    }

    std::string& msg = files[MessagesFileName];
    for (const uint16_t n : detail::ShuffledNumbers(rng)) {
        PutU16(msg, n);
        PutText(msg, detail::Prose(rng, 80, true));
    }

    std::string& intFile = files[IntMessagesFileName];
    for (const uint16_t n : detail::ShuffledNumbers(rng))
        intFile += std::to_string(n) + " " + detail::Prose(rng, 40, false) + "\r\n";

    // Tables: 100 tables in shuffled order (table 3 among them), 655 unsorted entries each.
    std::string& tab = files[TablesFileName];
    std::vector<uint16_t> tableNumbers(100);
    std::iota(tableNumbers.begin(), tableNumbers.end(), uint16_t{1});
    std::shuffle(tableNumbers.begin(), tableNumbers.end(), rng);
    for (const uint16_t t : tableNumbers) {
        PutU16(tab, t);
        PutU16(tab, MaxCount / 100);
        for (uint32_t e = 0; e < MaxCount / 100; ++e) {
            if (editable) {
                // Verbs and nouns with words have the values 3 to 9,357.
                PutU16(tab, static_cast<uint16_t>(rng() % 9 == 0 ? 0 : 3 + rng() % 9355));
                PutU16(tab, static_cast<uint16_t>(rng() % 9 == 0 ? 65535 : 3 + rng() % 9355));
                const uint16_t condacts = static_cast<uint16_t>(2 + rng() % 4);
                PutU16(tab, condacts);
                for (uint16_t c = 0; c < condacts; ++c)
                    detail::PutEditableCondAct(tab, rng, c + 1 == condacts);
                continue;
            }
            PutU16(tab, static_cast<uint16_t>(rng() % 9 == 0 ? 0 : 1 + rng() % 9362));
            PutU16(tab, static_cast<uint16_t>(rng() % 9 == 0 ? 0 : 1 + rng() % 9362));
            const uint16_t condacts = static_cast<uint16_t>(2 + rng() % 4);
            PutU16(tab, condacts);
            for (uint16_t c = 0; c < condacts; ++c) {
                const uint8_t opcode =
                    c + 1 == condacts
                        ? 114
                        : static_cast<uint8_t>(rng() % 2 ? 1 + rng() % 32 : 101 + rng() % 64);
                PutU8(tab, opcode);
                PutU16(tab, static_cast<uint16_t>(1 + rng() % MaxCount));
                PutU16(tab, static_cast<uint16_t>(rng() % 256));
            }
        }
    }

    MiscSettings settings{1, 10, 100};
    files[SettingsFileName] = settings.Save();
    return files;
}

inline void WriteFiles(const std::filesystem::path& dir,
                       const std::map<std::string, std::string>& files) {
    std::filesystem::create_directories(dir);
    for (const auto& [name, bytes] : files) {
        std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + (dir / name).string());
    }
}

// Writes the maximal project into `dir` (created when missing) and answers its total size.
inline size_t WriteMaxProject(const std::filesystem::path& dir, uint32_t seed = 1995) {
    const auto files = GenerateMaxProject(seed);
    WriteFiles(dir, files);
    size_t total = 0;
    for (const auto& [name, bytes] : files) total += bytes.size();
    return total;
}

}  // namespace vm::bench
