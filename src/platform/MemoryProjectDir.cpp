// The in-memory project directory of the tests.
#include <algorithm>

#include "platform/ProjectDir.h"

namespace vm {

// The exact spelling first, as on disk, else the first case variant.
std::map<std::string, std::string>::const_iterator MemoryProjectDir::Find(
    const std::string& name) const {
    // Spellings that differ only in case can exist side by side, so the exact one must be tried
    // before the variants; among variants, map order decides.
    if (const auto exact = files.find(name); exact != files.end()) return exact;
    for (auto it = files.begin(); it != files.end(); ++it)
        if (SameFileName(it->first, name)) return it;
    return files.end();
}

// Returns the reason why a name cannot be used as a file, or "" when nothing stands in the way. A
// stored file, even under another case, outranks a special entry of that name.
std::string MemoryProjectDir::NotAFile(const std::string& name) const {
    const auto it = specials.find(name);
    if (it == specials.end() || Find(name) != files.end()) return {};
    if (it->second.kind == EntryKind::File) return {};
    // A kind text starting with "a link" ends the sentence as it is; another, say "a folder",
    // gives "X is a folder, not a file".
    return name + " is " + it->second.kindText +
           (it->second.kindText.rfind("a link", 0) == 0 ? "" : ", not a file");
}

bool MemoryProjectDir::Exists(const std::string& name) const {
    return Find(name) != files.end();
}

std::optional<std::string> MemoryProjectDir::Read(const std::string& name,
                                                  std::string& error) const {
    // Tested before the lookup, which would otherwise report a special entry as missing.
    if (std::string notFile = NotAFile(name); !notFile.empty()) {
        error = std::move(notFile);
        return std::nullopt;
    }
    const auto it = Find(name);
    if (it == files.end()) {
        error = "cannot open " + name + ": No such file or directory";
        return std::nullopt;
    }
    return it->second;
}

// Both refusals come before the first change, so a failed write leaves the files, times and log as
// they were.
bool MemoryProjectDir::Write(const std::string& name, const std::string& bytes,
                             std::string& error) {
    if (std::string notFile = NotAFile(name); !notFile.empty()) {
        error = std::move(notFile);
        return false;
    }
    for (const auto& [failing, on] : failWrites) {
        // An entry takes effect only while its flag is on, and it matches in any case.
        if (on && SameFileName(failing, name)) {
            error = "cannot write " + name + ": No space left on device";
            return false;
        }
    }
    const auto it = Find(name);
    // An existing file keeps its spelling: writing "GAME.TXT" over "game.txt" replaces the latter,
    // and the time and log entry go under "game.txt" too.
    const std::string stored = it == files.end() ? name : it->first;
    files[stored] = bytes;
    modified[stored] = now;
    writeLog.push_back(stored);
    return true;
}

std::vector<NameVariant> MemoryProjectDir::Variants(const std::string& name) const {
    std::vector<NameVariant> found;
    for (const auto& [stored, bytes] : files) {
        if (!SameFileName(stored, name)) continue;
        const auto time = modified.find(stored);
        // A file with no recorded time reports 0.
        found.push_back(
            {stored, EntryKind::File, "a file", time == modified.end() ? 0 : time->second});
    }
    for (const auto& [stored, variant] : specials) {
        if (!SameFileName(stored, name)) continue;
        NameVariant v = variant;
        // The name comes from the map key, whatever the stored variant holds.
        v.name = stored;
        found.push_back(std::move(v));
    }
    // Files and special entries were appended as two groups; sorting merges them into one order by
    // name.
    std::sort(found.begin(), found.end(),
              [](const NameVariant& a, const NameVariant& b) { return a.name < b.name; });
    return found;
}

std::vector<std::string> MemoryProjectDir::FolderFiles(const std::string& folder,
                                                       const std::string& extension) const {
    std::vector<std::string> names;
    const std::string prefix = folder + "/";
    for (const auto& [stored, bytes] : files) {
        // The size test demands at least one character between folder and extension: with "text"
        // and ".txt", "text/.txt" has 9 characters and fails, "text/a.txt" has 10 and passes. A
        // further slash means a subfolder, which is left out. Unlike Find, this comparison is
        // case-sensitive.
        if (stored.size() > prefix.size() + extension.size() && stored.starts_with(prefix) &&
            stored.ends_with(extension) && stored.find('/', prefix.size()) == std::string::npos)
            names.push_back(stored.substr(prefix.size()));
    }
    return names;
}

bool MemoryProjectDir::WriteInFolder(const std::string& folder, const std::string& name,
                                     const std::string& bytes, std::string& error) {
    // Write looks only at the full path, so a special entry in place of the folder itself must be
    // caught here.
    if (std::string notFile = NotAFile(folder); !notFile.empty()) {
        error = "cannot write " + folder + "/" + name + ": " + notFile;
        return false;
    }
    return Write(folder + "/" + name, bytes, error);
}

}  // namespace vm
