// A tiny game to explore: a hall (1) and a garden (2). OPEN DOOR leads there while flag 100 is
// clear, BREAK DOOR sets it for good (a dead end), and in the garden WIN ends the game.
#pragma once

#include "language/Catalogue.h"
#include "runtime/TinyGame.h"

namespace vm::testing {

inline void GardenGame(TinyGame& g) {
    g.Word("OPEN", "Verb", 20);
    g.Word("BREAK", "Verb", 21);
    g.Word("WIN", "Verb", 22);
    g.Word("DOOR", "Noun", 30);
    g.Location(1, "Hall");
    g.Location(2, "Garden");
    g.Message(1, "Snap.");
    g.Entry(3, 20, 30, {C(op::ZERO, 100), C(op::GOTO, 2), C(op::DESC)});
    g.Entry(3, 21, 30, {C(op::ZERO, 100), C(op::SET, 100), C(op::MESSAGE, 1), C(op::DONE)});
    g.Entry(3, 22, AnyWordStar, {C(op::AT, 2), C(op::END)});
}

}  // namespace vm::testing
