// Writes N small games drawn at random into folders OUT/0 .. OUT/N-1, for the web player's
// differential test: a few words, two locations with an exit, objects, messages, and tables 2,
// 3 and 10-12 of random condacts (boxes, pauses, random numbers, colours, nested tables, moves,
// object actions), so that the games reach every kind of wait.
//   make_games OUT N SEED
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "database/GameDatabase.h"
#include "language/Catalogue.h"

namespace {

// Builds each game in memory as a GameDatabase and saves its stores as the seven files the player
// loads. Words, map, objects and messages are the same in every game; only the table entries are
// drawn. A single generator, seeded per game, feeds the draws in sequence, so the same arguments
// give the same games, and an added, removed or reordered draw changes whatever is drawn after it.
const char* const Words[] = {"GO", "LOOK", "TAKE", "DROP", "LAMP", "KEY", "NORTH", "SOUTH"};

void Write(const std::filesystem::path& file, const std::string& bytes) {
    // Binary mode keeps the "\r\n" inside texts byte for byte; the temporary stream closes at the
    // end of the statement.
    std::ofstream(file, std::ios::binary) << bytes;
}

void MakeGame(const std::filesystem::path& dir, uint32_t seed) {
    using namespace vm;
    std::mt19937 r(seed);
    // Gives 0 to n-1, so n must be above 0. The standard fixes the mt19937 sequence, and a plain
    // remainder keeps the draws equal across standard libraries.
    auto pick = [&](int n) { return static_cast<uint16_t>(r() % static_cast<uint32_t>(n)); };
    GameDatabase db;
    const char* const types[] = {"Verb", "Verb", "Verb", "Verb", "Noun", "Noun", "Noun", "Noun"};
    // Runs parallel to Words and types by index. Verbs 20-23 and nouns 50-51 are the keys drawn
    // for table 3 below, so change them together.
    const int values[] = {20, 21, 22, 23, 50, 51, 1, 2};
    for (int w = 0; w < 8; ++w)
        db.Vocabulary.AddWord(Words[w], types[w], std::to_string(values[w]));
    ExitArray one{}, two{};
    // Exits are indexed by direction noun minus 1: NORTH (1) leads from room 1 to 2, SOUTH (2)
    // back.
    one[0] = 2;
    two[1] = 1;
    // Texts a page must show as text, never as markup.
    db.Locations.AddLocation(1,
                             "The first room. <script>document.title='pwned'</script><img src=x "
                             "onerror=\"document.title='pwned'\">",
                             one);
    db.Locations.AddLocation(2, "The second room,\r\nwith a second line.", two);
    db.Objects.Add(1, 1, 50, 0, 1, 0, "a lamp", "", false, false, false, 0, "");
    db.Objects.Add(2, 2, 51, 0, 1, 0, "a key", "", false, false, false, 0, "");
    for (uint16_t m = 1; m <= 5; ++m)
        db.Messages.MessageList.push_back({m, "Message " + std::to_string(m) + " <b>&amp;</b>"});
    for (size_t i = 0; i < MGameIntMessage::DefaultTexts().size(); ++i)
        db.IntMessages.AddMessage(static_cast<uint16_t>(i + 1), MGameIntMessage::DefaultTexts()[i]);
    // Must not be 0, or vm_open refuses the game.
    db.Settings.StartLocation = 1;
    db.Settings.MaxObjects = 10;
    db.Settings.MaxWeight = 100;
    const int actions[] = {op::QUIT,  op::END,     op::ANYKEY, op::PAUSE, op::CHANCE,  op::RANDOM,
                           op::MES,   op::MESSAGE, op::TABLE,  op::DESC,  op::BEEP,    op::BG,
                           op::PLUS,  op::ZERO,    op::PRINT,  op::CLS,   op::GOTO,    op::DONE,
                           op::GET,   op::DROP,    op::AUTOG,  op::AUTOD, op::PRESENT, op::TURNS,
                           op::SCORE, op::FG};
    for (uint16_t table : {uint16_t{3}, uint16_t{2}, uint16_t{10}, uint16_t{11}, uint16_t{12}}) {
        MGameTable t;
        t.Number = table;
        const int entries = 1 + pick(5);
        for (int e = 0; e < entries; ++e) {
            MGameTableEntry entry;
            // Only table 3 is keyed on typed words; the star entries elsewhere match whatever the
            // phrase holds.
            entry.Verb = table == 3 ? static_cast<uint16_t>(20 + pick(4)) : AnyWordStar;
            // The && draws pick(2) for table 3 alone; about half its entries then name the lamp or
            // the key.
            entry.Noun = table == 3 && pick(2) ? static_cast<uint16_t>(50 + pick(2)) : AnyWordStar;
            const int n = 1 + pick(5);
            for (int k = 0; k < n; ++k) {
                const int opcode = actions[pick(static_cast<int>(std::size(actions)))];
                uint16_t a = 0;
                // Gives 10, 11 or 12, tables that always exist. They may call themselves or each
                // other, so ending such a run is left to the runtime's bounds.
                if (opcode == op::TABLE) a = static_cast<uint16_t>(10 + pick(3));
                if (opcode == op::MES || opcode == op::MESSAGE)
                    a = static_cast<uint16_t>(1 + pick(5));
                if (opcode == op::CHANCE) a = pick(100);
                if (opcode == op::PAUSE) a = pick(3);
                if (opcode == op::BG || opcode == op::FG || opcode == op::PRINT) a = pick(20);
                if (opcode == op::GOTO) a = static_cast<uint16_t>(1 + pick(2));
                if (opcode == op::GET || opcode == op::DROP || opcode == op::PRESENT)
                    a = static_cast<uint16_t>(1 + pick(2));
                // These share flag 100, so one condact's result feeds the next.
                if (opcode == op::PLUS || opcode == op::ZERO || opcode == op::RANDOM) a = 100;
                // The second operand is always 1: PLUS adds 1 to flag 100.
                entry.TableEntry.push_back(MGameCondAct{opcode, a, 1});
            }
            t.Table.push_back(std::move(entry));
        }
        db.Tables.AppendTable(std::move(t));
    }
    std::filesystem::create_directories(dir);
    Write(dir / SettingsFileName, db.Settings.Save());
    Write(dir / VocabularyFileName, db.Vocabulary.Save());
    Write(dir / LocationsFileName, db.Locations.Save());
    Write(dir / MessagesFileName, db.Messages.Save());
    Write(dir / ObjectsFileName, db.Objects.Save());
    Write(dir / IntMessagesFileName, db.IntMessages.Save());
    Write(dir / TablesFileName, db.Tables.Save());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_games OUT N SEED\n");
        return 2;
    }
    const int n = std::atoi(argv[2]);
    const auto seed = static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10));
    // Consecutive seeds start 100003 apart, modulo 2^32: SEED 2 gives game 3 the seed 200009.
    for (int i = 0; i < n; ++i)
        MakeGame(std::filesystem::path(argv[1]) / std::to_string(i), seed * 100003u + i);
    return 0;
}
