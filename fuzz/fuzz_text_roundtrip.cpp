// libFuzzer target for the text form of a game. The first byte says what the rest is:
// - even: a game text. Reading it never fails other than by its errors; a text it accepts
//   writes back to a text that reads to the same seven files and is itself written again
//   unchanged, and export finds nothing in it that the text cannot carry.
// - odd: the makings of a small game (words, locations, objects, messages, internal messages
//   and tables, some of them as the editors could not make them). The game goes to its seven
//   files and is loaded from them as start-up loads it; exported, it either has no problems
//   and import gives the same seven files back, or it has problems and import refuses it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "authoring/GameText.h"
#include "database/GameDatabase.h"
#include "language/Catalogue.h"

namespace {

using Files = std::string[7];

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

void Save(const vm::GameDatabase& db, Files& files) {
    files[0] = db.Settings.Save();
    files[1] = db.Vocabulary.Save();
    files[2] = db.Locations.Save();
    files[3] = db.Messages.Save();
    files[4] = db.Objects.Save();
    files[5] = db.IntMessages.Save();
    files[6] = db.Tables.Save();
}

bool SameFiles(const vm::GameDatabase& a, const vm::GameDatabase& b) {
    Files fa, fb;
    Save(a, fa);
    Save(b, fb);
    for (int i = 0; i < 7; ++i)
        if (fa[i] != fb[i]) return false;
    return true;
}

// Loads the files as start-up does; false when one could not be read completely.
bool Load(const Files& files, vm::GameDatabase& db) {
    return db.Settings.Load(files[0]).Complete() && db.Vocabulary.Load(files[1]).Complete() &&
           db.Locations.Load(files[2]).Complete() && db.Messages.Load(files[3]).Complete() &&
           db.Objects.Load(files[4]).Complete() && db.IntMessages.Load(files[5]).Complete() &&
           db.Tables.Load(files[6]).Complete();
}

class Bytes {
  public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t U8() { return pos_ < size_ ? data_[pos_++] : 0; }
    uint16_t U16() { return static_cast<uint16_t>(U8() | (U8() << 8)); }
    // Mostly small numbers, so that elements meet; sometimes 0 or any 16-bit value.
    uint16_t Number() {
        const uint8_t b = U8();
        return b >= 0xF8 ? U16() : b >= 0xF0 ? 0 : static_cast<uint16_t>(1 + b % 5);
    }
    // Mostly a word as the editors make it; now and then one they do not.
    std::string Word() {
        if (U8() >= 0xF0) return Text(11);
        std::string w;
        for (size_t length = 1 + U8() % 6; length > 0; --length)
            w += static_cast<char>('A' + U8() % 26);
        return w;
    }
    // A text of letters and spaces, now and then with a byte the text form has to escape.
    std::string Text(size_t most) {
        static const char plain[] = "ABCabc  .,\"\\|;#";
        std::string s;
        const size_t length = U8() % (most + 1);
        for (size_t i = 0; i < length; ++i) {
            const uint8_t b = U8();
            s += b >= 0xE0   ? static_cast<char>(U8())
                 : b >= 0xD0 ? '\r'
                 : b >= 0xC8 ? '\n'
                             : plain[b % (sizeof plain - 1)];
        }
        return s;
    }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

void TextRoundTrip(std::string_view text) {
    vm::GameDatabase first;
    if (!vm::ReadGameText(text, first).ok()) return;
    const vm::WrittenGameText written = vm::WriteGameText(first);
    Check(written.problems.empty());
    vm::GameDatabase second;
    Check(vm::ReadGameText(written.text, second).ok());
    Check(SameFiles(first, second));
    Check(vm::WriteGameText(second).text == written.text);
}

void GameRoundTrip(Bytes& b) {
    vm::GameDatabase made;
    made.Settings = vm::MiscSettings{b.Number(), b.U16(), b.U16()};
    static const char* const types[] = {"Verb",        "Noun",        "Adverb", "Adjective",
                                        "Preposition", "Conjunction", "Other",  "Thing"};
    for (int n = b.U8() % 10; n > 0; --n) {
        const std::string word = b.Word();
        const char* type = types[b.U8() % 8 == 7 ? 7 : b.U8() % 7];
        made.Vocabulary.AddWord(word, type, std::to_string(b.Number()));
    }
    for (int n = b.U8() % 6; n > 0; --n) {
        vm::ExitArray exits{};
        for (int e = b.U8() % 4; e > 0; --e) exits[b.U8() % vm::ExitCount] = b.Number();
        made.Locations.AppendLocation({b.Number(), b.Text(40), exits});
    }
    for (int n = b.U8() % 5; n > 0; --n) {
        // One value at a time: the order in which a call's arguments are worked out is open.
        vm::GameObject o;
        o.Number = b.Number();
        o.StartLocation = b.U8() % 2 ? b.Number() : static_cast<uint16_t>(65510 + b.U8() % 3);
        o.Noun = b.Number();
        o.Adjective = b.Number();
        o.Weight = b.Number();
        o.Value = b.U8() % 2 ? b.U16() : 0;
        o.ShortName = b.Text(12);
        o.PresentString = b.Text(12);
        o.Container = b.U8() & 1;
        o.Wearable = b.U8() & 1;
        o.Invisible = b.U8() & 1;
        o.Description = b.Text(30);
        made.Objects.Add(o.Number, o.StartLocation, o.Noun, o.Adjective, o.Weight, o.Value,
                         o.ShortName, o.PresentString, o.Container, o.Wearable, o.Invisible,
                         static_cast<uint16_t>(o.Description.size()), o.Description);
    }
    for (int n = b.U8() % 5; n > 0; --n)
        made.Messages.MessageList.push_back({b.Number(), b.Text(40)});
    for (int n = b.U8() % 5; n > 0; --n) {
        const uint16_t number = b.Number();
        made.IntMessages.AddMessage(number, b.Text(20));
    }
    for (int n = b.U8() % 4; n > 0; --n) {
        vm::MGameTable table;
        table.Number = b.Number();
        for (int e = b.U8() % 5; e > 0; --e) {
            vm::MGameTableEntry entry;
            entry.Verb = b.U8() % 4 ? b.Number() : 65535;
            entry.Noun = b.Number();
            for (int c = b.U8() % 6; c > 0; --c) {
                const uint8_t o = b.U8();
                const int opcode = o < 32 ? o + 1 : o < 250 ? 101 + o % 64 : o;
                const uint16_t data1 = b.Number();
                entry.TableEntry.push_back({opcode, data1, b.U8() % 4 ? uint16_t{0} : b.Number()});
            }
            table.Table.push_back(std::move(entry));
        }
        made.Tables.AppendTable(std::move(table));
    }

    // The game as the program has it after reading its files.
    Files files;
    Save(made, files);
    vm::GameDatabase loaded;
    if (!Load(files, loaded)) return;
    const vm::WrittenGameText written = vm::WriteGameText(loaded);
    vm::GameDatabase imported;
    const vm::ReadGameTextResult read = vm::ReadGameText(written.text, imported);
    if (written.problems.empty()) {
        Check(read.ok());
        Check(SameFiles(loaded, imported));
        Check(imported.Tables.CurrentTable == loaded.Tables.CurrentTable);
    } else {
        Check(!read.ok());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    if (data[0] % 2 == 0) {
        TextRoundTrip(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    } else {
        Bytes b(data + 1, size - 1);
        GameRoundTrip(b);
    }
    return 0;
}
