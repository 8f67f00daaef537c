// The published page: the page template with its title, the game and the player put in. The
// title is escaped for HTML, the game is JSON with no '<' in it, the player is base64, so that
// nothing put in can end the element it is in.
#include "authoring/PublishedPage.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <string_view>

#include "authoring/TextEscape.h"
#include "platform/ProjectDir.h"

namespace vm {

namespace {

// A JSON string of UTF-8 text; '<', '>' and '&' as escapes, so that it cannot close the
// script element that holds it.
std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20 || c == '<' || c == '>' || c == '&') {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

// The template with each mark "@@NAME@@" replaced, in one pass over the template only, so
// that nothing put in (a title holding "@@GAME@@") is taken for a mark.
std::string FillIn(std::string_view page, const std::map<std::string, std::string>& values) {
    std::string out;
    size_t at = 0;
    while (true) {
        const size_t start = page.find("@@", at);
        const size_t end = start == std::string_view::npos ? start : page.find("@@", start + 2);
        if (end == std::string_view::npos) break;
        const auto value = values.find(std::string(page.substr(start + 2, end - start - 2)));
        if (value == values.end()) {
            out += page.substr(at, start + 2 - at);
            at = start + 2;
            continue;
        }
        out += page.substr(at, start - at);
        out += value->second;
        at = end + 2;
    }
    out += page.substr(at);
    return out;
}

}  // namespace

std::string Base64(const std::string& bytes) {
    static const char* const digits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t v = uint32_t{static_cast<unsigned char>(bytes[i])} << 16 |
                           uint32_t{static_cast<unsigned char>(bytes[i + 1])} << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += digits[v >> 18];
        out += digits[(v >> 12) & 63];
        out += digits[(v >> 6) & 63];
        out += digits[v & 63];
    }
    if (i < bytes.size()) {
        uint32_t v = uint32_t{static_cast<unsigned char>(bytes[i])} << 16;
        if (i + 1 < bytes.size()) v |= uint32_t{static_cast<unsigned char>(bytes[i + 1])} << 8;
        out += digits[v >> 18];
        out += digits[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

bool IsGameFile(const std::filesystem::path& folder, const std::filesystem::path& output) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path where = fs::weakly_canonical(fs::absolute(output).parent_path(), ec);
    if (ec || where != fs::weakly_canonical(fs::absolute(folder), ec)) return false;
    const std::string name = output.filename().string();
    for (const char* file :
         {SettingsFileName, VocabularyFileName, LocationsFileName, MessagesFileName,
          ObjectsFileName, IntMessagesFileName, TablesFileName})
        if (SameFileName(name, file) || SameFileName(name, std::string(file) + ".bak")) return true;
    return false;
}

PublishedFiles FilesOf(const GameDatabase& db) {
    return {db.Settings.Save(), db.Vocabulary.Save(),  db.Locations.Save(), db.Messages.Save(),
            db.Objects.Save(),  db.IntMessages.Save(), db.Tables.Save()};
}

std::string PageChecksum(const std::string& bytes) {
    uint32_t h = 0x811c9dc5u;
    for (char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 0x01000193u;
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", h);
    return hex;
}

std::string MakePublishedPage(const PublishedFiles& files, const std::string& title,
                              const PlayerAssets& player) {
    std::string list, sizes, checks;
    for (const std::optional<std::string>& f : files) {
        const char* comma = list.empty() ? "" : ",";
        list += comma + (f ? "\"" + Base64(*f) + "\"" : std::string("null"));
        sizes += comma + (f ? std::to_string(f->size()) : std::string("0"));
        checks += comma + (f ? "\"" + PageChecksum(*f) + "\"" : std::string("null"));
    }
    const std::string game = "{\"title\":" + JsonString(title) + ",\"files\":[" + list +
                             "],\"sizes\":[" + sizes + "],\"checks\":[" + checks + "]}";
    return FillIn(player.page, {{"TITLE", HtmlEscaped(title, true)},
                                {"GAME", game},
                                {"WASM", Base64(std::string(player.wasm))},
                                {"CORE", std::string(player.core)}});
}

}  // namespace vm
