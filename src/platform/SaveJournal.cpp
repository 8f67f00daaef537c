// The journal of a save of several files, and the completion of one that was cut off.
#include "platform/SaveJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>

#include "platform/ProjectDir.h"

namespace vm {

namespace fs = std::filesystem;

namespace {

// Puts several finished temporary files in place as one change and, after an interruption, works
// out from a small text journal how far that change got. CommitWithJournal settles the writes,
// records them with FormatJournal, links the old contents aside, renames, syncs and clears up.
// FinishJournaledSave reads the record back through ParseJournal, compares its inode numbers with
// what now has each name, and either completes the renames or restores the old contents. The
// journal is what connects the two, so a change to the written form must be made in both
// FormatJournal and ParseJournal.
constexpr const char* JournalHeader = "vellumark save journal 1";

std::string Reason(int err) {
    return std::generic_category().message(err);
}

// Errors that mean a folder cannot be synced here at all, by its file system or its permissions.
// CommitWithJournal passes over these, while another error, such as EIO, is reported for the files
// in that folder.
bool CannotSyncFolders(int err) {
    return err == EINVAL || err == ENOTSUP || err == ENOSYS || err == EACCES || err == EPERM;
}

// One field of a journal line: no spaces or line ends inside, "-" for none.
std::string Escape(const std::string& text) {
    if (text.empty()) return "-";
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // The journal line is split at white space, so a space inside a name must not survive: "My
        // Map" becomes "My%20Map". A leading "-" becomes "%2D", which keeps a file really named
        // "-" apart from the mark for none.
        if (c <= 0x20 || c == '%' || c == 0x7f || (out.empty() && c == '-')) {
            out += '%';
            out += Hex[c >> 4];
            out += Hex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

std::optional<std::string> Unescape(const std::string& field) {
    if (field == "-") return std::string();
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '%') {
            out += field[i];
            continue;
        }
        // Both hex digits must be there: "%4" has size 2, so 0 + 2 >= 2 refuses it, while "%41"
        // passes and gives "A".
        if (i + 2 >= field.size()) return std::nullopt;
        unsigned value = 0;
        for (size_t k = 1; k <= 2; ++k) {
            const char h = field[i + k];
            value <<= 4;
            if (h >= '0' && h <= '9')
                value |= static_cast<unsigned>(h - '0');
            else if (h >= 'A' && h <= 'F')
                value |= static_cast<unsigned>(h - 'A' + 10);
            else
                return std::nullopt;
        }
        out += static_cast<char>(value);
        i += 2;
    }
    return out;
}

// A path beside the project files by its name alone, any other as it is (absolute).
std::string Relative(const fs::path& path, const fs::path& folder) {
    if (path.empty()) return {};
    const fs::path parent = path.parent_path();
    std::error_code ec;
    // The plain comparison comes first; equivalent then catches the same folder spelled another
    // way. With ec it does not throw for a folder it cannot look at but answers false, and the
    // full path is written.
    const bool beside = parent == folder || fs::equivalent(parent, folder, ec);
    return beside ? path.filename().string() : path.string();
}

fs::path Absolute(const std::string& text, const fs::path& folder) {
    if (text.empty()) return {};
    // Undoes Relative: a file name cannot contain "/", so text without one is a name inside the
    // folder as it is called now, and text with one is taken as a full path.
    return text.find('/') == std::string::npos ? folder / text : fs::path(text);
}

// The inode of the regular file at `path` (never through a link), 0 when there is none.
uint64_t InodeOf(const fs::path& path) {
    struct stat st {};
    if (path.empty() || ::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    return static_cast<uint64_t>(st.st_ino);
}

bool WriteJournal(FileCalls& calls, const fs::path& journal, const std::string& text) {
    calls.Unlink(journal.c_str());  // one that could not be finished before is replaced
    const int fd =
        calls.Open(journal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    bool ok = true;
    while (ok && done < text.size()) {
        // A write may take fewer bytes than asked: if 200 of 300 go through, done is 200 and the
        // next call sends the remaining 100. An interrupted call is tried again; a result of 0
        // counts as failure, so the loop cannot spin.
        const ssize_t n = calls.Write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    ok = ok && calls.Fsync(fd) == 0;
    // Close stands before "&& ok" so that the descriptor is closed even when a write or the sync
    // has failed.
    ok = calls.Close(fd) == 0 && ok;
    // The caller goes on to rename without a journal, so a partial one must not stay behind: the
    // next start would read it as a save that had replaced nothing.
    if (!ok) calls.Unlink(journal.c_str());
    return ok;
}

// Results are dropped: callers use this where the work goes on whether or not the sync succeeds.
void SyncFolders(FileCalls& calls, const std::set<fs::path>& folders) {
    for (const fs::path& f : folders) calls.SyncFolder(f.c_str());
}

std::set<fs::path> FoldersOf(const fs::path& folder, const std::vector<JournalEntry>& entries) {
    // The folder itself is always included because the journal lives there, even if the targets
    // are elsewhere. The set keeps a folder shared by several files from being synced more than
    // once.
    std::set<fs::path> folders = {folder};
    for (const JournalEntry& e : entries) folders.insert(e.target.parent_path());
    return folders;
}

// "Project.Loc, Project.Obj"
std::string Names(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
    return text;
}

}  // namespace

std::string FormatJournal(const std::vector<JournalEntry>& entries, const fs::path& folder) {
    std::string text = std::string(JournalHeader) + "\n" + std::to_string(entries.size()) + "\n";
    for (const JournalEntry& e : entries) {
        // A replaced file gives a line such as "812 640 .a.77.x a .a.77.x.old"; a file that did
        // not exist before has 0 as its second number and "-" as its last field.
        text += std::to_string(e.tempInode) + " " + std::to_string(e.oldInode) + " " +
                Escape(Relative(e.temp, folder)) + " " + Escape(Relative(e.target, folder)) + " " +
                Escape(Relative(e.old, folder)) + "\n";
    }
    return text + "end\n";
}

bool ParseJournal(const std::string& text, const fs::path& folder,
                  std::vector<JournalEntry>& entries) {
    entries.clear();
    // The closing line is written last, so a text cut off part way fails here before anything is
    // read from it.
    if (!text.ends_with("\nend\n")) return false;
    std::istringstream in(text);
    std::string line;
    size_t count = 0;
    if (!std::getline(in, line) || line != JournalHeader || !std::getline(in, line)) return false;
    try {
        size_t used = 0;
        count = std::stoul(line, &used);
        // stoul stops at the first character that is no digit, so "3x" leaves used at 1 of 2 and
        // is refused. "-1" wraps to a huge number and fails the upper limit.
        if (used != line.size() || count > 1000) return false;
    } catch (const std::exception&) {
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        if (!std::getline(in, line)) return false;
        std::istringstream fields(line);
        JournalEntry e;
        std::string temp, target, old, rest;
        // Exactly five fields: reading a sixth into rest must fail. When the count is too high,
        // the "end" line is read as an entry and refused here, since it does not start with a
        // number.
        if (!(fields >> e.tempInode >> e.oldInode >> temp >> target >> old) || (fields >> rest))
            return false;
        const auto t = Unescape(temp), g = Unescape(target), o = Unescape(old);
        // InodeOf answers 0 for a file that is not there, so a recorded 0 would match a missing
        // temporary and make it look ready to rename. The old name and the old inode must be both
        // present or both absent.
        if (!t || !g || !o || t->empty() || g->empty() || e.tempInode == 0 ||
            o->empty() != (e.oldInode == 0))
            return false;
        e.temp = Absolute(*t, folder);
        e.target = Absolute(*g, folder);
        e.old = Absolute(*o, folder);
        // A save renames a temporary beside its target and keeps the old file beside both: a
        // journal that says otherwise (one that came with a game from elsewhere, say) is no
        // journal of this program's.
        if (e.temp.parent_path() != e.target.parent_path() || e.temp == e.target ||
            (!e.old.empty() && e.old != e.temp.string() + ".old"))
            return false;
        entries.push_back(std::move(e));
    }
    // When the count is too low, the line found here is a further entry instead of "end", and the
    // journal is refused.
    return std::getline(in, line) && line == "end" && !std::getline(in, line);
}

void CommitWithJournal(FileCalls& calls, const fs::path& folder,
                       const std::vector<PendingWrite*>& writes, std::vector<std::string>& errors) {
    errors.assign(writes.size(), {});
    // Holds positions in writes, so that later errors land in the right slot. If writes 0, 2 and 3
    // of four are settled, group is {0, 2, 3}, and k = 1 in the loops below means writes[2] and
    // entries[1].
    std::vector<size_t> group;
    for (size_t i = 0; i < writes.size(); ++i) {
        if (writes[i]->TempPath().empty())
            writes[i]->Commit(errors[i]);  // nothing left to rename
        else if (writes[i]->Settle(errors[i]))
            group.push_back(i);
    }
    if (group.size() < 2) {  // one rename is atomic by itself
        for (const size_t i : group) writes[i]->Commit(errors[i]);
        return;
    }

    std::vector<JournalEntry> entries;
    for (const size_t i : group) {
        JournalEntry e{writes[i]->TempPath(), writes[i]->TargetPath(), {}, 0, 0};
        // A rename keeps the inode, so this number is found at the temporary's name before the
        // rename and at the target's name after it. That is how FinishJournaledSave tells how far
        // the save got.
        e.tempInode = InodeOf(e.temp);
        e.oldInode = InodeOf(e.target);
        if (e.oldInode) e.old = e.temp.string() + ".old";
        entries.push_back(std::move(e));
    }
    const fs::path journal = folder / JournalFileName;
    // Without a journal (one that cannot be written: a full disk) the files are still put in
    // place, one after the other, as a single file's save is.
    const bool known = std::none_of(entries.begin(), entries.end(),
                                    [](const JournalEntry& e) { return e.tempInode == 0; });
    // The text is made before the links, so it names every intended old file, even one whose link
    // then fails. FinishJournaledSave therefore checks the inode of an old name before using it.
    const bool journaled = known && WriteJournal(calls, journal, FormatJournal(entries, folder));
    const std::set<fs::path> folders = FoldersOf(folder, entries);
    if (journaled) {
        // The old content stays under a second name until the journal goes, so that a save
        // that cannot be completed can be undone. A name that is taken (not this save's) is
        // never touched.
        for (JournalEntry& e : entries)
            if (!e.old.empty() && calls.Link(e.target.c_str(), e.old.c_str()) != 0) e.old.clear();
        SyncFolders(calls, folders);  // the journal is on disk before any rename
    }
    std::vector<bool> placed(group.size());
    for (size_t k = 0; k < group.size(); ++k) placed[k] = writes[group[k]]->Place(errors[group[k]]);
    for (const fs::path& f : folders) {
        if (calls.SyncFolder(f.c_str()) == 0 || CannotSyncFolders(errno)) continue;
        // Kept at once, because building the messages below may change errno.
        const int err = errno;
        for (size_t k = 0; k < group.size(); ++k) {
            if (placed[k] && entries[k].target.parent_path() == f)
                errors[group[k]] =
                    writes[group[k]]->ShownName() +
                    " was replaced, but the change may not survive a power cut: " + Reason(err);
        }
    }
    if (!journaled) return;
    // The old names go before the journal does. A cut between the two leaves a journal that still
    // names any that remain, so the next start can remove them.
    for (const JournalEntry& e : entries)
        if (!e.old.empty()) calls.Unlink(e.old.c_str());
    calls.Unlink(journal.c_str());
}

std::string FinishJournaledSave(FileCalls& calls, const fs::path& folder) {
    const fs::path journal = folder / JournalFileName;
    struct stat st {};
    // lstat does not follow a link, so a link with the journal's name counts as no journal.
    if (::lstat(journal.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    std::ifstream in(journal, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<JournalEntry> entries;
    const std::string start = "Vellumark's last save of this game was cut off";
    if (!ParseJournal(text.str(), folder, entries)) {
        calls.Unlink(journal.c_str());
        return start +
               " before it had replaced any file, so the game is as it was before that save.";
    }

    enum class State { Pending, Placed, Missing };
    std::vector<State> states;
    std::vector<std::string> missing;
    size_t placed = 0;
    for (const JournalEntry& e : entries) {
        // With temporary inode 812 and old inode 640: 812 at the temporary's name means Pending,
        // 812 at the target's name means Placed, and 812 at neither means Missing, whatever the
        // target holds.
        if (InodeOf(e.temp) == e.tempInode) {
            states.push_back(State::Pending);
        } else if (InodeOf(e.target) == e.tempInode) {
            states.push_back(State::Placed);
            ++placed;
        } else {
            states.push_back(State::Missing);
            missing.push_back(e.temp.filename().string());
        }
    }
    // The inode check spares a file that had the name already when the save tried to link it, and
    // does nothing for an old file that has been renamed back.
    auto removeOld = [&](const JournalEntry& e) {
        if (!e.old.empty() && InodeOf(e.old) == e.oldInode) calls.Unlink(e.old.c_str());
    };
    std::vector<std::string> failed;
    std::string message;
    if (missing.empty()) {
        std::vector<std::string> completed;
        for (size_t i = 0; i < entries.size(); ++i) {
            const JournalEntry& e = entries[i];
            if (states[i] != State::Pending) continue;
            if (calls.Rename(e.temp.c_str(), e.target.c_str()) == 0)
                completed.push_back(e.target.filename().string());
            else
                failed.push_back(e.target.filename().string() + " (" + Reason(errno) + ")");
        }
        SyncFolders(calls, FoldersOf(folder, entries));
        // Returning here skips the clean-up at the end, so the journal and the old files stay. At
        // the next attempt the files renamed now count as Placed and the failed ones are still
        // Pending.
        if (!failed.empty())
            return start + ", and it could not be completed now: " + Names(failed) +
                   ". The game is partly as it was before that save and partly as that save "
                   "wrote it; Vellumark tries to complete it again when it next opens this "
                   "folder.";
        // Nothing was pending and nothing failed, so the cut came between the last rename and the
        // removal of the journal.
        if (completed.empty())
            message = start +
                      " as it ended, after it had replaced every file: the game is the "
                      "one that save wrote.";
        else
            message = start + " after it had replaced " + std::to_string(placed) + " of its " +
                      std::to_string(entries.size()) + " files. The other " +
                      std::to_string(completed.size()) + " (" + Names(completed) +
                      ") have now been put in place, so the game is the one that save wrote.";
    } else {
        // A temporary has gone since (removed by hand): that save cannot be completed, so
        // every file it replaced gets its old content back.
        std::vector<std::string> kept;
        for (size_t i = 0; i < entries.size(); ++i) {
            const JournalEntry& e = entries[i];
            if (states[i] == State::Pending) {
                // This temporary was not renamed, so its target was not replaced by this save and
                // dropping the temporary is enough.
                calls.Unlink(e.temp.c_str());
            } else if (states[i] == State::Placed) {
                // An old inode of 0 means the save created the file, so going back means removing
                // it. Otherwise the old content is renamed over the new, provided the old name
                // still holds the recorded inode.
                const bool restored = e.oldInode == 0
                                          ? calls.Unlink(e.target.c_str()) == 0
                                          : InodeOf(e.old) == e.oldInode &&
                                                calls.Rename(e.old.c_str(), e.target.c_str()) == 0;
                if (!restored) kept.push_back(e.target.filename().string());
            }
        }
        SyncFolders(calls, FoldersOf(folder, entries));
        message = start + ", and a file it had written has gone missing since (" + Names(missing) +
                  "), so that save cannot be completed. The files it had replaced are back as "
                  "they were before it, so the game is the one from before that save.";
        if (!kept.empty())
            message +=
                " Only " + Names(kept) + " could not be put back and holds what that save wrote.";
    }
    for (const JournalEntry& e : entries) removeOld(e);
    // The journal goes last, so a cut during the work above leaves it in place and the next call
    // sorts the files afresh.
    calls.Unlink(journal.c_str());
    return message;
}

void DiskProjectDir::CommitTogether(const std::vector<PendingWrite*>& writes,
                                    std::vector<std::string>& errors) {
    CommitWithJournal(*calls_, dir_, writes, errors);
}

// Looks in dir_, the same folder CommitTogether passes for its journal; the two must agree or an
// interrupted save would not be found.
std::string DiskProjectDir::FinishInterruptedSave() {
    return FinishJournaledSave(*calls_, dir_);
}

}  // namespace vm
