// A save of several files changes them together. Each file is replaced atomically by the
// rename of its temporary, but a program cut off between two renames (a crash, SIGKILL, a power
// cut) would leave some files of the new game beside others of the old one. So before the
// first rename the save writes a journal beside the files, naming every temporary and the file
// it replaces, and makes it durable; the journal is removed after the last rename. Until then
// each replaced file keeps its old content under a second name (a hard link beside it), also
// named in the journal.
//
// The next program to hold the folder finds the journal and finishes that save before it reads
// anything: when every temporary is still there or already renamed (the inode numbers in the
// journal tell which), it renames the rest, and the game is the new one; when one has gone
// missing (removed by hand, say), it puts the old files back, and the game is the old one. A
// journal cut short (the crash came while it was being written) means no rename was made: the
// game is the old one, and the journal goes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vm {

class FileCalls;
class PendingWrite;

inline constexpr const char* JournalFileName = ".vellumark.journal";

struct JournalEntry {
    std::filesystem::path temp, target, old;  // old: empty when the target did not exist
    uint64_t tempInode = 0, oldInode = 0;
    bool operator==(const JournalEntry&) const = default;
};

// The journal's text; paths inside `folder` are written by their name alone, so that a folder
// that was moved or renamed since is still completed. ParseJournal answers false for a text
// that is not a whole journal.
std::string FormatJournal(const std::vector<JournalEntry>& entries,
                          const std::filesystem::path& folder);
bool ParseJournal(const std::string& text, const std::filesystem::path& folder,
                  std::vector<JournalEntry>& entries);

// Puts the settled and unsettled `writes` in place as one save in `folder`, through a journal
// when two or more of them have a temporary file (see ProjectDir::CommitTogether).
void CommitWithJournal(FileCalls& calls, const std::filesystem::path& folder,
                       const std::vector<PendingWrite*>& writes, std::vector<std::string>& errors);

// Finishes the save a journal in `folder` records, as above; "" when there is no journal.
std::string FinishJournaledSave(FileCalls& calls, const std::filesystem::path& folder);

}  // namespace vm
