// Working in one folder, and moving the game to another.
#include "app/ProjectFolder.h"

#include <filesystem>
#include <system_error>

#include "platform/MessageBox.h"
#include "platform/SaveFileDialog.h"

namespace vm {

// The pointer is stored before the move, which leaves dir null. Each directory moved to is added
// to owned_, and none is dropped here, so a reference taken from Current() before the move is not
// left dangling by it.
void MovableProjectDir::MoveTo(std::unique_ptr<ProjectDir> dir) {
    current_.store(dir.get());
    owned_.push_back(std::move(dir));
}

// path must name the folder that first opens: SaveCopyAs compares the author's choice with path_
// but reads the tests through dir_.
ProjectFolder::ProjectFolder(ProjectDir& first, std::string path)
    : dir_(first), path_(std::move(path)) {}

namespace {

constexpr const char* CopyTitle = "Save a Copy As";

// Two spellings of one folder ("a/b/", "a/./b") are the same folder; a link to it is too.
std::filesystem::path FolderKey(const std::string& folder) {
    // weakly_canonical resolves links in the part of the path that exists and accepts a tail that
    // does not, so a folder still to be created gets a key too. On an error the text is used as
    // given, and only its spelling counts.
    std::error_code ec;
    std::filesystem::path p = std::filesystem::weakly_canonical(folder, ec);
    if (ec) p = folder;
    // Appending an empty part ends the path with a separator, so "/g/a" and "/g/a/" both become
    // "/g/a/".
    return (p / "").lexically_normal();
}

bool SameFolder(const std::string& a, const std::string& b) {
    return FolderKey(a) == FolderKey(b);
}

// "/home/a/game" gives "/home/a"; a bare "game" has no parent and comes back unchanged.
std::string Parent(const std::string& folder) {
    const std::filesystem::path p(folder);
    return p.has_parent_path() ? p.parent_path().string() : folder;
}

std::string Plural(size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// One line per file, naming it once: "    Project.Tab: cannot write Project.Tab: Permission
// denied" would name it twice.
std::string FailureList(const std::vector<SaveFailure>& failures) {
    std::string list;
    for (const SaveFailure& f : failures) {
        // A reason that lacks the name gets it in front: "Project.Tab" with "disk full" becomes
        // "Project.Tab: disk full".
        const bool named = f.reason.find(f.name) != std::string::npos;
        list += "    " + (named ? f.reason : f.name + ": " + f.reason) + "\n";
    }
    return list;
}

}  // namespace

// Returns true only once the game works in the new folder. Every refusal, cancel or failure
// returns before dir_.MoveTo, so on false the session, path_ and the held lock still belong to the
// old folder.
bool ProjectFolder::SaveCopyAs(GameDatabase& db, ProjectSession& session, MessageBox& box,
                               FolderDialog& dialog, FolderAccess& access) {
    const std::optional<std::string> chosen =
        dialog.AskFolder("Save a Copy As - choose the folder for the game", Parent(path_));
    if (!chosen || chosen->empty()) return false;
    const std::string& folder = *chosen;
    if (SameFolder(folder, path_)) {
        box.Show("The game is in " + folder +
                     " already.\n\nChoose another folder to save a copy of it in.",
                 CopyTitle, MsgIcon::Warning, MsgButtons::Ok);
        return false;
    }
    // Held locally until the move succeeds: any return before that destroys it, so a copy that was
    // given up does not keep the chosen folder locked.
    std::unique_ptr<HeldLock> lock;
    LockHolder holder;
    switch (access.lock(folder, lock, holder)) {
        case LockResult::Locked:
            break;
        case LockResult::HeldByOther:
            box.Show("The game in " + folder + " is open in another Vellumark (held by " +
                         HolderText(holder) +
                         ").\n\nNothing was written. Choose another folder, or close that "
                         "program first.",
                     CopyTitle, MsgIcon::Warning, MsgButtons::Ok);
            return false;
        case LockResult::Unavailable:
            box.Show(folder +
                         " cannot be written either.\n\nNothing was written. Choose a folder you "
                         "may write to (one in your home folder, say).",
                     CopyTitle, MsgIcon::Warning, MsgButtons::Ok);
            return false;
    }
    std::unique_ptr<ProjectDir> target = access.open(folder);

    // Another game's files there are replaced only when the author says so.
    std::string present;
    // Counts names found, not kinds of file: two variants of one file add two lines and count as
    // 2.
    size_t count = 0;
    for (const ProjectFile file : LoadOrder) {
        for (const NameVariant& v : target->Variants(NewFileName(file))) {
            present += "    " + v.name + "\n";
            ++count;
        }
    }
    // With no files present the question is skipped; otherwise any answer but Yes ends here,
    // before the first write.
    if (count > 0 &&
        box.ShowDefaultNo(folder + " holds a game already (" + Plural(count, "file", "files") +
                              "):\n\n" + present +
                              "\nReplace that game with this one? What those files hold now is "
                              "lost.",
                          CopyTitle, MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes)
        return false;

    // Runs after the last question and before the first write to the target. The copy can still
    // fail afterwards, so afterMove does not follow every call.
    if (beforeMove) beforeMove();
    // A second session over the same stores writes what is in memory to the target, while the
    // caller's session stays with the old folder. Collecting is switched on before SaveAll so that
    // the failures can be told in one message.
    ProjectSession copy(db, *target, box);
    copy.CollectSaveErrors(true);
    copy.SaveAll();
    std::vector<SaveFailure> failures = copy.TakeSaveFailures();
    // The transcript tests beside the game go with it.
    const ProjectDir& from = dir_.Current();
    // dir_ still stands for the old folder here, so this must come before MoveTo.
    for (const std::string& name : from.FolderFiles("tests", "")) {
        std::string error;
        const std::optional<std::string> bytes = from.Read("tests/" + name, error);
        // A failed read skips the write, so error holds the reason of whichever step failed. A
        // test that cannot be copied stops the move just as a game file does.
        if (!bytes || !target->WriteInFolder("tests", name, *bytes, error))
            failures.push_back({"tests/" + name, error, error});
    }
    if (!failures.empty()) {
        box.Show("The game could not be saved in " + folder + ":\n\n" + FailureList(failures) +
                     "\nVellumark goes on working in " + path_ +
                     ". Choose another folder to save a copy in.",
                 CopyTitle, MsgIcon::Warning, MsgButtons::Ok);
        return false;
    }

    dir_.MoveTo(std::move(target));
    held_ = std::move(lock);  // the old folder's lock goes
    // Kept for the closing message, as path_ is overwritten next.
    const std::string from_path = path_;
    path_ = folder;
    writable_ = true;
    // The session and the hooks are told last, when dir_, held_ and path_ already agree on the new
    // folder.
    session.MovedFolder();
    if (access.enter) access.enter(folder);
    if (afterMove) afterMove();
    box.Show("The game is saved in " + folder +
                 ".\n\nVellumark works there from now on: your "
                 "changes are saved in that folder, not in " +
                 from_path + ".",
             CopyTitle, MsgIcon::Information, MsgButtons::Ok);
    return true;
}

void ProjectFolder::TellUnwritable(GameDatabase& db, ProjectSession& session, MessageBox& box,
                                   FolderDialog& dialog, FolderAccess& access) {
    const MsgAnswer answer = box.Show(
        "This folder cannot be written:\n\n    " + path_ +
            "\n\nVellumark opens the game in it, but your changes will not be kept there.\n\n"
            "Save a copy of the game in another folder now, and go on working there? (Save a "
            "Copy As... in the main window does it at any time.)",
        "Folder Cannot Be Written", MsgIcon::Warning, MsgButtons::YesNo);
    // The result is not needed: if the copy is cancelled or fails, work goes on in the present
    // folder.
    if (answer == MsgAnswer::Yes) SaveCopyAs(db, session, box, dialog, access);
}

void ProjectFolder::TellFailedSave(const std::string& text, GameDatabase& db,
                                   ProjectSession& session, MessageBox& box, FolderDialog& dialog,
                                   FolderAccess& access) {
    const MsgAnswer answer =
        box.Show(text +
                     "\n\nSave a copy of the whole game in another folder now, and go on "
                     "working there?",
                 "Save Error", MsgIcon::Warning, MsgButtons::YesNo);
    if (answer == MsgAnswer::Yes) SaveCopyAs(db, session, box, dialog, access);
}

// True means nothing is lost by closing: there were no failures, or the whole game was saved
// elsewhere. False means the author declined and gives up the unsaved changes.
bool ProjectFolder::TellFailedShutdown(const std::vector<SaveFailure>& failures, GameDatabase& db,
                                       ProjectSession& session, MessageBox& box,
                                       FolderDialog& dialog, FolderAccess& access) {
    if (failures.empty()) return true;
    const std::string list = FailureList(failures);
    const std::string text =
        (failures.size() == 1
             ? "One file of the game could not be saved in "
             : std::to_string(failures.size()) + " files of the game could not be saved in ") +
        path_ + ":\n\n" + list +
        "\nThe files on disk are as they were, and your changes to them are still in memory.\n\n"
        "Save the whole game in another folder now (Yes)? No closes Vellumark, and those "
        "changes are lost.";
    // A cancelled folder choice or a failed copy comes back to the same question, so the author
    // leaves only by a completed copy or by declining. SaveCopyAs reports its own failures, so the
    // text stays the same.
    for (;;) {
        if (box.Show(text, "Save Error", MsgIcon::Warning, MsgButtons::YesNo) != MsgAnswer::Yes)
            return false;
        if (SaveCopyAs(db, session, box, dialog, access)) return true;
    }
}

}  // namespace vm
