// The executor: the table scan (ProcessActionTables), the run of one entry's condacts
// (ExecuteEntry) and the two routines of the turn cycle that actions call back into,
// describing the player's location (DESC) and following an exit (MOVE). All of them work on
// the inner state a test game's turn cycle owns.
#pragma once

#include <cstdint>

namespace vm {

class RuntimeState;
struct MGameTableEntry;

// Results of DoConnect.
inline constexpr int16_t ConnectMoved = 30000;
inline constexpr int16_t ConnectNoExit = -4;
inline constexpr int16_t ConnectFailed = 0;
// Results of ProcessActionTables.
inline constexpr int16_t TablesNewText = -4;
inline constexpr int16_t TablesNormal = 0;
// Results of ExecuteEntry.
inline constexpr int16_t EntryGameEnded = -1;
inline constexpr int16_t EntryNewText = -2;
inline constexpr int16_t EntryNormal = 0;

// Runs the entries of table `table` in order (with matchWords, only those whose verb and noun
// match the word flags) until one ends the scan; replies with internal message 4, 5 or 6 when
// matchWords found no entry. Writes its trace line even for a table that does not exist.
int16_t ProcessActionTables(RuntimeState& rt, uint16_t table, bool matchWords);

// Runs one entry's condacts until a condition fails, an action fails or leaves, or DONE.
int16_t ExecuteEntry(RuntimeState& rt, const MGameTableEntry& entry, bool matchWords);

// Writes the text of the player's location (nothing for one that does not exist) and runs
// table 1.
void DescribeLocation(RuntimeState& rt);

// Moves the location in flag `flag` through exit `direction` (1..13) of that location.
int16_t DoConnect(RuntimeState& rt, uint16_t flag, uint16_t direction);

}  // namespace vm
