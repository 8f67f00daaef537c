// A tiny game built in code for the runtime tests: a few words, locations, objects, messages
// and tables, with the fake seams and a fixed-column output area; the tests drive its turn
// cycle (runtime) or reach into its inner state (rt) directly.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "database/GameDatabase.h"
#include "fakes/Fakes.h"
#include "fakes/TableEntries.h"
#include "language/Catalogue.h"
#include "runtime/Executor.h"
#include "runtime/GameRuntime.h"
#include "runtime/RuntimeState.h"

namespace vm::testing {

inline MGameCondAct C(int opcode, uint16_t a = 0, uint16_t b = 0) {
    return MGameCondAct{opcode, a, b};
}

class TinyGame {
  public:
    explicit TinyGame(int visibleLines = 1000, size_t width = 0)
        : layout(width, visibleLines),
          runtime(db, layout, {box, trace, title, beep, rng}),
          rt(runtime.State()) {
        for (size_t i = 0; i < MGameIntMessage::DefaultTexts().size(); ++i)
            db.IntMessages.AddMessage(static_cast<uint16_t>(i + 1),
                                      MGameIntMessage::DefaultTexts()[i]);
        db.Settings.StartLocation = 1;
        db.Settings.MaxObjects = 10;
        db.Settings.MaxWeight = 100;
    }

    void Word(const char* text, const char* type, int value) {
        db.Vocabulary.AddWord(text, type, std::to_string(value));
    }
    void Location(uint16_t number, const std::string& text, ExitArray exits = {}) {
        db.Locations.AddLocation(number, text, exits);
    }
    void Object(uint16_t number, const std::string& name, uint16_t start, uint16_t noun = 0,
                uint16_t adjective = 0, uint16_t weight = 0) {
        db.Objects.Add(number, start, noun, adjective, weight, 0, name, "", false, false, false, 0,
                       "");
    }
    void Message(uint16_t number, const std::string& text) {
        db.Messages.MessageList.push_back({number, text});
    }
    // Appends an entry to table `table`, creating the table when needed.
    void Entry(uint16_t table, uint16_t verb, uint16_t noun,
               std::initializer_list<MGameCondAct> condacts) {
        testing::AppendEntry(db, table, verb, noun, condacts);
    }

    std::vector<std::string> Lines() const {
        return {runtime.Output.Lines().begin(), runtime.Output.Lines().end()};
    }
    // The trace lines written since the last call.
    std::vector<std::string> NewTrace() {
        std::vector<std::string> out(trace.lines.begin() + static_cast<long>(seen_),
                                     trace.lines.end());
        seen_ = trace.lines.size();
        return out;
    }
    void Play(const std::string& line) { runtime.RunLine(line); }

    GameDatabase db;
    FakeMessageBox box;
    FakeTrace trace;
    FakeTitle title;
    FakeBeep beep;
    FakeRandom rng;
    FixedColumnLayout layout;
    // The turn cycle, as the Test window drives it, and its inner state, which the executor and
    // the actions share.
    GameRuntime runtime;
    RuntimeState& rt;

  private:
    size_t seen_ = 0;
};

}  // namespace vm::testing
