// Start-up loading and shutdown saving of the project files, one store at a time.
#include "app/ProjectSession.h"

#include <algorithm>
#include <ctime>
#include <functional>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/ProjectDir.h"

namespace vm {

namespace {
// What the session knows of one project file: its names, how its store is loaded, written,
// counted and cleared, and the nouns of the count a failed load keeps.
struct FileEntry {
    ProjectFile file;
    // The name the file is looked for by, and the name a new file gets. The vocabulary is
    // looked for as "Project.Vcb" and a new one written as "Project.vcb"; names are matched
    // without regard to case, so both reach the same file, and an existing file keeps the
    // spelling it has.
    const char* readName;
    const char* newName;
    LoadStatus (*load)(GameDatabase&, std::string_view);
    std::string (*save)(const GameDatabase&);
    void (*clear)(GameDatabase&);
    size_t (*count)(const GameDatabase&);  // nullptr: the store is not a list
    // "The 3 <many> read <how>before the error are kept."; without a count, `one` is the
    // whole sentence.
    const char* one;
    const char* many;
    const char* how;
    // The file's contents for a new game, written when the file is missing (nullptr: the
    // store starts empty).
    std::string (*defaults)();
};

template <auto Store>
constexpr FileEntry ListFile(ProjectFile file, const char* readName, const char* newName,
                             const char* one, const char* many, const char* how = "",
                             std::string (*defaults)() = nullptr) {
    return {file,
            readName,
            newName,
            [](GameDatabase& db, std::string_view bytes) { return (db.*Store).Load(bytes); },
            [](const GameDatabase& db) { return (db.*Store).Save(); },
            [](GameDatabase& db) { (db.*Store).Clear(); },
            [](const GameDatabase& db) { return static_cast<size_t>((db.*Store).Count()); },
            one,
            many,
            how,
            defaults};
}

// In the order of ProjectFile.
constexpr std::array<FileEntry, 7> Files = {{
    {ProjectFile::Settings, SettingsFileName, SettingsFileName,
     [](GameDatabase& db, std::string_view bytes) { return db.Settings.Load(bytes); },
     [](const GameDatabase& db) { return db.Settings.Save(); },
     [](GameDatabase& db) { db.Settings.Clear(); }, nullptr,
     "The settings read in full before the error are kept.", "", "", nullptr},
    ListFile<&GameDatabase::Vocabulary>(ProjectFile::Vocabulary, VocabularyFileName, "Project.vcb",
                                        "word", "words"),
    ListFile<&GameDatabase::Locations>(ProjectFile::Locations, LocationsFileName, LocationsFileName,
                                       "location", "locations"),
    ListFile<&GameDatabase::Messages>(ProjectFile::Messages, MessagesFileName, MessagesFileName,
                                      "message", "messages"),
    ListFile<&GameDatabase::Objects>(ProjectFile::Objects, ObjectsFileName, ObjectsFileName,
                                     "object", "objects"),
    ListFile<&GameDatabase::IntMessages>(ProjectFile::IntMessages, IntMessagesFileName,
                                         IntMessagesFileName, "internal message",
                                         "internal messages", "", &MGameIntMessage::DefaultFile),
    ListFile<&GameDatabase::Tables>(ProjectFile::Tables, TablesFileName, TablesFileName, "table",
                                    "tables", "completely "),
}};

constexpr bool InEnumOrder() {
    for (size_t i = 0; i < Files.size(); ++i)
        if (static_cast<size_t>(Files[i].file) != i) return false;
    return true;
}
static_assert(InEnumOrder(), "Files is indexed by ProjectFile");

const FileEntry& EntryOf(ProjectFile file) {
    return Files[static_cast<size_t>(file)];
}

// "2026-12-24 13:05:11", local time.
std::string WhenModified(int64_t ns) {
    const std::time_t seconds = static_cast<std::time_t>(ns / 1000000000);
    std::tm local{};
    char text[32] = {};
    if (!localtime_r(&seconds, &local) ||
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local) == 0)
        return "?";
    return text;
}

// "The 1 word read before the error is kept." / "The 3 words ... are kept."
std::string Kept(size_t n, const char* one, const char* many, const char* how = "") {
    return "The " + std::to_string(n) + " " + (n == 1 ? one : many) + " read " + how +
           "before the error " + (n == 1 ? "is" : "are") + " kept.";
}

std::string WriteFailedText(const std::string& name, const std::string& error) {
    // One failure leaves the new content in place: the folder could not make the replacement
    // durable. The file is not "unchanged" then, and the error itself says what happened.
    if (error.find(" was replaced") != std::string::npos)
        return name + " was written, but not safely.\n\n" + error + ".";
    return name + " could not be written.\n\n" + error + ".\n\nThe previous " + name +
           " on disk is unchanged.";
}
}  // namespace

std::string NewFileName(ProjectFile file) {
    return EntryOf(file).newName;
}

uint64_t ContentHash(std::string_view bytes) {
    return std::hash<std::string_view>{}(bytes) | 1;
}

ProjectSession::ProjectSession(GameDatabase& db, ProjectDir& dir, MessageBox& box, SessionUse use)
    : db_(db), dir_(dir), box_(box), use_(use) {}

ProjectSession::~ProjectSession() {
    FinishSaves();
}

std::string ProjectSession::FileName(ProjectFile file) const {
    const std::string& name = names_[static_cast<size_t>(file)];
    return name.empty() ? EntryOf(file).newName : name;
}

std::string ProjectSession::BackupName(ProjectFile file) const {
    return dir_.BackupName(FileName(file));
}

bool ProjectSession::CanSave(ProjectFile file) const {
    return !blocked_[static_cast<size_t>(file)];
}

// Each project file name stands for one file on disk, whatever the case of its letters: the
// one spelling there is, or, when there are several, the newest (the one the author last
// worked on), the others being left untouched. Something that is not a file under the name (a
// folder, a pipe) blocks the store: it is reported, and never written over. Answers false after
// a box that the load must report as its failure.
bool ProjectSession::ResolveName(ProjectFile file) {
    const auto index = static_cast<size_t>(file);
    const FileEntry& entry = EntryOf(file);
    const std::string wanted = entry.readName;
    blocked_[index] = false;
    names_[index] = entry.newName;
    const std::vector<NameVariant> variants = dir_.Variants(wanted);
    const NameVariant* chosen = nullptr;
    for (const NameVariant& v : variants) {
        if (v.kind != EntryKind::File) continue;
        // The newest wins; of two equally new ones, the usual spelling.
        if (!chosen || v.modifiedNs > chosen->modifiedNs ||
            (v.modifiedNs == chosen->modifiedNs && v.name == wanted))
            chosen = &v;
    }
    if (!chosen && !variants.empty()) {
        const NameVariant& v = variants.front();
        names_[index] = v.name;
        blocked_[index] = true;
        std::string text = v.name + " is " + v.kindText + ", not a file.\n\n";
        if (entry.defaults)
            text += "The default " + std::string(entry.many) + " are used for this run, but ";
        else
            text += "This part of the game starts empty, and ";
        LoadFailure(file,
                    text + "Vellumark will not write over " + v.name +
                        ": what you change here cannot be saved. Move it away and start "
                        "Vellumark again to work on this part of the game.",
                    "Load Error");
        return false;
    }
    if (!chosen) return true;
    names_[index] = chosen->name;
    if (variants.size() > 1) {
        std::string list;
        for (const NameVariant& v : variants) {
            list += "    " + v.name + " (";
            list +=
                v.kind == EntryKind::File ? "changed " + WhenModified(v.modifiedNs) : v.kindText;
            list += ")\n";
        }
        box_.Show("This folder holds " + std::to_string(variants.size()) + " entries named " +
                      wanted + " in one spelling or another:\n\n" + list + "\nVellumark reads " +
                      chosen->name + ", the newest, and writes your changes back to it. The " +
                      "others are left untouched.",
                  "Project Files", MsgIcon::Warning, MsgButtons::Ok);
    }
    return true;
}

std::string ProjectSession::KeptSummary(ProjectFile file) const {
    const FileEntry& entry = EntryOf(file);
    if (!entry.count) return entry.one;
    return Kept(entry.count(db_), entry.one, entry.many, entry.how);
}

// One box per file: the error that stopped the load with what was kept, then what the load
// skipped on the way, one line per kind.
void ProjectSession::ShowLoadError(ProjectFile file, const LoadStatus& status) {
    const std::string name = FileName(file);
    std::string text = name + " could not be read completely.\n\n";
    if (!status.ok) text += status.error + ".\n\n" + KeptSummary(file) + "\n\n";
    for (const std::string& sentence : status.dropped) text += sentence + ".\n";
    if (status.ok) text += "Everything else in " + name + " was read.\n";
    if (!status.dropped.empty()) text += "\n";
    switch (use_) {
        case SessionUse::Desktop:
            text += "Before Vellumark writes it again, the original " + name + " is kept as " +
                    BackupName(file) + ".";
            break;
        case SessionUse::Resave:
            text += "Before resave rewrites it, the original " + name + " is kept as " +
                    BackupName(file) + ".";
            break;
        case SessionUse::ReadOnly:
            text += "Nothing is written: " + name + " is left as it is.";
            break;
    }
    LoadFailure(file, text, "Load Error");
}

void ProjectSession::LoadFailure(ProjectFile file, const std::string& text,
                                 const std::string& title) {
    loadErrors_[static_cast<size_t>(file)] = text;
    box_.Show(text, title, MsgIcon::Warning, MsgButtons::Ok);
}

LoadStatus ProjectSession::LoadBytes(ProjectFile file, std::string_view bytes) {
    return EntryOf(file).load(db_, bytes);
}

void ProjectSession::ClearStore(ProjectFile file) {
    EntryOf(file).clear(db_);
}

std::string ProjectSession::SaveBytes(ProjectFile file) const {
    return EntryOf(file).save(db_);
}

bool ProjectSession::Load(ProjectFile file) {
    FinishInterruptedSave();  // nothing is read that a save cut off still owes
    CommitWrites();           // nor that a write still owes
    const auto index = static_cast<size_t>(file);
    const FileEntry& entry = EntryOf(file);
    loadFailed_[index] = false;
    loadErrors_[index].clear();
    ClearStore(file);
    if (!ResolveName(file)) {
        if (entry.defaults) LoadBytes(file, entry.defaults());
        return false;
    }
    const std::string name = FileName(file);
    if (entry.defaults && !dir_.Exists(name) && folderWritable_) {
        std::string error;
        const std::string defaults = entry.defaults();
        if (!dir_.Write(name, defaults, error)) {
            // The game still gets its defaults, and shutdown writes them, rather than an
            // empty file that would keep them away for good.
            box_.Show("The default " + std::string(entry.many) + " could not be written to " +
                          name + ".\n\n" + error + ".\n\nThey are used for this run and written " +
                          "when Vellumark closes.",
                      "Save Error", MsgIcon::Warning, MsgButtons::Ok);
            LoadBytes(file, defaults);
            return false;
        }
    }
    if (!dir_.Exists(name)) return true;  // a missing file leaves the store empty
    std::string error;
    const auto bytes = dir_.Read(name, error);
    LoadStatus status = bytes ? LoadBytes(file, *bytes) : LoadStatus::Failed(error);
    if (status.Complete()) return true;
    loadFailed_[index] = true;
    ShowLoadError(file, status);
    return false;
}

// Before a file that was not read completely is replaced, its original is kept as
// "<name>.bak". Answers the text to show when that copy could not be made (the file is then
// not written), else an empty text.
std::string ProjectSession::BackUpBeforeSave(ProjectFile file) {
    const auto index = static_cast<size_t>(file);
    const std::string name = FileName(file);
    if (!loadFailed_[index] || !dir_.Exists(name)) return {};
    const std::string backup = BackupName(file);
    std::string error;
    if (!dir_.Copy(name, backup, error))
        return name +
               " was not written: it could not be read completely at start-up, "
               "and its copy " +
               backup + " could not be made.\n\n" + error + ".\n\nThe file on disk is unchanged.";
    loadFailed_[index] = false;
    return {};
}

void ProjectSession::FinishInterruptedSave() {
    if (checkedJournal_ || use_ == SessionUse::ReadOnly) return;
    checkedJournal_ = true;
    const std::string done = dir_.FinishInterruptedSave();
    if (!done.empty()) box_.Show(done, "Project Files", MsgIcon::Information, MsgButtons::Ok);
}

// The started files go in place as one save: a crash meanwhile leaves all of them old or all
// new.
void ProjectSession::CommitWrites() {
    if (started_.empty()) return;
    std::deque<StartedWrite> started;
    started.swap(started_);
    std::vector<PendingWrite*> writes;
    for (const StartedWrite& w : started) writes.push_back(w.write.get());
    std::vector<std::string> errors;
    dir_.CommitTogether(writes, errors);
    for (size_t i = 0; i < started.size(); ++i) {
        if (errors[i].empty()) {
            NoteWritten(started[i].file, started[i].hash);
            continue;
        }
        writeFailed_ = true;
        ReportSaveFailure(started[i].name, WriteFailedText(started[i].name, errors[i]), errors[i]);
    }
}

void ProjectSession::ReportNotAFile(const std::string& name) {
    ReportSaveFailure(name,
                      name +
                          " was not written: it is not a file (see the message at "
                          "start-up), and Vellumark does not write over it.",
                      "not a file, and not written over");
}

void ProjectSession::ReportSaveFailure(const std::string& name, const std::string& text,
                                       const std::string& reason) {
    if (collecting_) {
        failures_.push_back({name, text, reason});
        return;
    }
    box_.Show(text, "Save Error", MsgIcon::Warning, MsgButtons::Ok);
}

std::vector<SaveFailure> ProjectSession::TakeSaveFailures() {
    std::vector<SaveFailure> taken;
    taken.swap(failures_);
    return taken;
}

bool ProjectSession::Changed(ProjectFile file) const {
    const uint64_t known = KnownContent(file);
    if (known == 0 || known != ContentHash(SaveBytes(file))) return true;
    // A file that is missing is made where it can be, so that a new game's folder holds all
    // of its files after the first run.
    return folderWritable_ && !dir_.Exists(FileName(file));
}

void ProjectSession::MovedFolder() {
    CommitWrites();
    for (const ProjectFile file : LoadOrder) {
        const auto index = static_cast<size_t>(file);
        names_[index] = EntryOf(file).newName;
        blocked_[index] = false;
        loadFailed_[index] = false;
        known_[index] = ContentHash(SaveBytes(file));
    }
    folderWritable_ = true;
}

bool ProjectSession::Save(ProjectFile file) {
    FinishInterruptedSave();
    CommitWrites();
    const std::string name = FileName(file);
    if (!CanSave(file)) {
        ReportNotAFile(name);
        return false;
    }
    std::string failure = BackUpBeforeSave(file);
    std::string error;
    if (!failure.empty()) error = "its copy " + BackupName(file) + " could not be made";
    const std::string bytes = failure.empty() ? SaveBytes(file) : std::string();
    if (failure.empty() && !dir_.Write(name, bytes, error)) failure = WriteFailedText(name, error);
    if (failure.empty()) {
        NoteWritten(file, ContentHash(bytes));
        return true;
    }
    ReportSaveFailure(name, failure, error);
    return false;
}

bool ProjectSession::StartSave(ProjectFile file) {
    FinishInterruptedSave();
    const std::string name = FileName(file);
    const bool started = std::any_of(started_.begin(), started_.end(),
                                     [&name](const StartedWrite& w) { return w.name == name; });
    // A write of the same file not finished yet: saved as Save saves it, after the files started
    // before it, so that nothing reads a file that a write still owes.
    if (started) return Save(file);
    // The others started stay started, so that they still go in place together.
    if (!CanSave(file)) {
        ReportNotAFile(name);
        return false;
    }
    // The .bak is copied from the file as it is, which no started write has touched.
    if (std::string failure = BackUpBeforeSave(file); !failure.empty()) {
        ReportSaveFailure(name, failure, "its copy " + BackupName(file) + " could not be made");
        return false;
    }
    std::string error;
    const std::string bytes = SaveBytes(file);
    std::unique_ptr<PendingWrite> write = dir_.BeginWrite(name, bytes, error);
    // One that cannot be begun is tried again as Save writes it, once the files before it are
    // in place: their old versions then no longer take room on a disk that is full.
    if (!write) return Save(file);
    started_.push_back({file, ContentHash(bytes), name, std::move(write)});
    return true;
}

bool ProjectSession::FinishSaves() {
    CommitWrites();
    const bool ok = !writeFailed_;
    writeFailed_ = false;
    return ok;
}

bool ProjectSession::LoadAll() {
    bool ok = true;
    for (const ProjectFile file : LoadOrder) ok = Load(file) && ok;
    return ok;
}

bool ProjectSession::SaveAll() {
    bool ok = true;
    for (const ProjectFile file : SaveOrder) ok = StartSave(file) && ok;
    return FinishSaves() && ok;
}

}  // namespace vm
