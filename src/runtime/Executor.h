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
enum class ConnectResult : int16_t { Moved = 30000, NoExit = -4, Failed = 0 };
// Results of ProcessActionTables.
enum class TablesResult : int16_t { NewText = -4, Normal = 0 };
// Results of ExecuteEntry.
enum class EntryResult : int16_t { GameEnded = -1, NewText = -2, Normal = 0 };

// Runs the entries of table `table` in order (with matchWords, only those whose verb and noun
// match the word flags) until one ends the scan; replies with internal message 4, 5 or 6 when
// matchWords found no entry. Writes its trace line even for a table that does not exist.
TablesResult ProcessActionTables(RuntimeState& rt, uint16_t table, bool matchWords);

// Runs one entry's condacts until a condition fails, an action fails or leaves, or DONE.
EntryResult ExecuteEntry(RuntimeState& rt, const MGameTableEntry& entry, bool matchWords);

// Writes the text of the player's location (nothing for one that does not exist) and runs
// table 1.
void DescribeLocation(RuntimeState& rt);

// Moves the location in flag `flag` through exit `direction` (1..13) of that location.
ConnectResult DoConnect(RuntimeState& rt, uint16_t flag, uint16_t direction);

}  // namespace vm
