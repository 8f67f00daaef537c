// Fuzz target for the whole runtime: a small game whose settings, exits, object positions and
// action tables come from the fuzzer's bytes, played with the lines that follow them. Checks
// the output area's limits on every run.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "database/GameDatabase.h"
#include "platform/Beep.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "platform/Title.h"
#include "platform/Trace.h"
#include "runtime/GameRuntime.h"

namespace {

class Bytes {
  public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t U8() { return pos_ < size_ ? data_[pos_++] : 0; }
    uint16_t U16() { return static_cast<uint16_t>(U8() | (U8() << 8)); }
    // Mostly small values, sometimes any 16-bit value.
    uint16_t Item() {
        const uint8_t b = U8();
        return (b & 0x80) ? U16() : static_cast<uint16_t>(b & 0x7F);
    }
    std::string Rest() {
        std::string s(reinterpret_cast<const char*>(data_ + pos_), size_ - pos_);
        pos_ = size_;
        return s;
    }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// Answers Yes and No in turn, starting from a byte of the input.
class AlternatingBox final : public vm::MessageBox {
  public:
    explicit AlternatingBox(bool yes) : yes_(yes) {}
    vm::MsgAnswer Show(const std::string&, const std::string&, vm::MsgIcon,
                       vm::MsgButtons buttons) override {
        if (buttons != vm::MsgButtons::YesNo) return vm::MsgAnswer::Ok;
        yes_ = !yes_;
        return yes_ ? vm::MsgAnswer::Yes : vm::MsgAnswer::No;
    }

  private:
    bool yes_;
};

// A game can make a turn do exponential work (tables that run each other under changing
// conditions); that is the game's doing, not a fault. Inputs that write more trace lines than
// this are dropped so that the fuzzer keeps looking for real faults.
struct OverBudget {};
class BudgetTrace final : public vm::Trace {
  public:
    void AddText(const std::string&) override {
        if (++lines_ > 20000) throw OverBudget{};
    }

  private:
    size_t lines_ = 0;
};

class QuietBeep final : public vm::Beep {
  public:
    void Sound() override {}
};

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

uint16_t Place(Bytes& b) {
    static const uint16_t places[] = {1,  2, 3, vm::LocWorn, vm::LocCarried, vm::LocNotCreated, 0,
                                      99, 1, 2};  // 1 and 2 twice: a container's number too
    return places[b.U8() % 10];
}

uint16_t Key(Bytes& b) {
    static const uint16_t keys[] = {0, 65535, 10, 20, 21, 30, 31, 1, 2};
    const uint8_t k = b.U8();
    return k < 9 * 28 ? keys[k % 9] : static_cast<uint16_t>(k);
}

int Opcode(Bytes& b) {
    const uint8_t o = b.U8();
    if (o < 32) return o + 1;
    if (o < 96) return 101 + (o - 32);
    if (o < 250) return 101 + (o % 64);
    return o - 200;  // a few values outside the catalogue
}

template <typename CheckOutput>
void Play(vm::GameRuntime& rt, const std::string& rest, CheckOutput checkOutput) {
    rt.WindowShown();
    rt.StartGame();
    checkOutput();
    size_t start = 0;
    int lines = 0;
    while (start <= rest.size() && lines < 16 && !rt.Closed) {
        size_t end = rest.find('\n', start);
        if (end == std::string::npos) end = rest.size();
        rt.RunLine(rest.substr(start, end - start));
        checkOutput();
        start = end + 1;
        ++lines;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bytes b(data, size);
    vm::GameDatabase db;
    db.Vocabulary.AddWord("NORTH", "Noun", "1");
    db.Vocabulary.AddWord("SOUTH", "Noun", "2");
    db.Vocabulary.AddWord("UP", "Noun", "13");
    db.Vocabulary.AddWord("FOO", "Noun", "14");
    db.Vocabulary.AddWord("LOOK", "Verb", "10");
    db.Vocabulary.AddWord("GET", "Verb", "20");
    db.Vocabulary.AddWord("DROP", "Verb", "21");
    db.Vocabulary.AddWord("LAMP", "Noun", "30");
    db.Vocabulary.AddWord("BOX", "Noun", "31");
    db.Vocabulary.AddWord("HAT", "Noun", "32");
    db.Vocabulary.AddWord("BRASS", "Adjective", "40");
    db.Vocabulary.AddWord("IN", "Preposition", "60");
    db.Vocabulary.AddWord("AND", "Conjunction", "1");

    for (uint16_t n = 1; n <= 3; ++n) {
        vm::ExitArray exits{};
        for (int i = 0; i < 3; ++i) exits[static_cast<size_t>(b.U8() % 14)] = b.U8() % 5;
        db.Locations.AddLocation(n, "Place " + std::to_string(n) + "\r\nA room.", exits);
    }
    db.Objects.Add(1, Place(b), 30, 40, b.U8(), 0, "a brass lamp", "", false, false, false, 4,
                   "Shiny");
    db.Objects.Add(2, Place(b), 31, 0, b.U8(), 0, "Some box", "", true, false, false, 0, "");
    db.Objects.Add(3, Place(b), 32, 0, b.U16(), 0, "hat", "", false, true, false, 0, "");
    db.Objects.Add(4, Place(b), 0, 0, b.U16(), 0, "an", "", true, true, true, 0, "");
    db.Messages.MessageList.push_back({1, "Message one_&"});
    db.Messages.MessageList.push_back({2, "Two\r\nlines"});
    AlternatingBox box(b.U8() & 1);
    db.IntMessages.Load(vm::MGameIntMessage::DefaultFile());
    db.Settings.StartLocation = static_cast<uint16_t>(b.U8() % 5);
    db.Settings.MaxObjects = b.U8() % 6;
    db.Settings.MaxWeight = b.U16();

    const int tables = 1 + b.U8() % 6;
    for (int t = 1; t <= tables; ++t) {
        vm::MGameTable table;
        table.Number = static_cast<uint16_t>(t);
        const int entries = b.U8() % 8;
        for (int e = 0; e < entries; ++e) {
            vm::MGameTableEntry entry;
            entry.Verb = Key(b);
            entry.Noun = Key(b);
            const int condacts = b.U8() % 8;
            for (int c = 0; c < condacts; ++c) {
                vm::MGameCondAct ca;
                ca.Opcode = Opcode(b);
                ca.Data1 = b.Item();
                ca.Data2 = b.Item();
                // PAUSE really waits; keep the runs short.
                if (ca.Opcode == 145) ca.Data1 %= 4;
                entry.TableEntry.push_back(ca);
            }
            table.Table.push_back(std::move(entry));
        }
        db.Tables.AppendTable(std::move(table));
    }

    const size_t width = b.U8() % 40;
    const int visible = b.U8() % 30;
    vm::FixedColumnLayout layout(width, visible);
    BudgetTrace trace;
    vm::MemoryTitle title;
    QuietBeep beep;
    vm::StdRandom random(b.U8());
    vm::GameRuntime rt(db, layout, {box, trace, title, beep, random});

    auto checkOutput = [&] {
        const size_t limit = visible > 1 ? static_cast<size_t>(visible - 1) : 1;
        Check(rt.Output.Lines().size() <= limit);
        if (width > 0)
            for (const std::string& line : rt.Output.Lines()) Check(line.size() <= width);
    };

    try {
        Play(rt, b.Rest(), checkOutput);
    } catch (const OverBudget&) {
    }
    return 0;
}
