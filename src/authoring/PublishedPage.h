// A published game: one HTML page that plays the game in a browser with no network and no
// other file, the game's seven files and the web player inside it.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "authoring/PlayerAssets.h"
#include "database/GameDatabase.h"

namespace vm {

// The game's files as they are on disk, in the order settings, vocabulary, locations,
// messages, objects, internal messages, tables; nullopt for a missing one.
using PublishedFiles = std::array<std::optional<std::string>, 7>;

// The page: `title` shown as the page's title and heading (as text, whatever it holds), each
// file embedded as base64 with its size and checksum, which the page checks before it plays.
std::string MakePublishedPage(const PublishedFiles& files, const std::string& title,
                              const PlayerAssets& player);

// Whether a page written to `output` would replace one of the game's own files in `folder`
// (or its .bak), in any case of its name and by any path to that folder.
bool IsGameFile(const std::filesystem::path& folder, const std::filesystem::path& output);

// The game's files as the stores would write them now, for a game not yet saved.
PublishedFiles FilesOf(const GameDatabase& db);

// The checksum the page checks each file against: FNV-1a (32 bits) as 8 hex digits.
std::string PageChecksum(const std::string& bytes);
std::string Base64(const std::string& bytes);

}  // namespace vm
