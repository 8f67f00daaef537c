// A published game: one HTML page that plays the game in a browser with no network and no
// other file, the game's seven files and the web player inside it.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "authoring/PlayerAssets.h"

namespace vm {

// The game's files as they are on disk, in the order settings, vocabulary, locations,
// messages, objects, internal messages, tables; nullopt for a missing one.
using PublishedFiles = std::array<std::optional<std::string>, 7>;

// The page: `title` shown as the page's title and heading (as text, whatever it holds), each
// file embedded as base64 with its size and checksum, which the page checks before it plays.
std::string MakePublishedPage(const PublishedFiles& files, const std::string& title,
                              const PlayerAssets& player);

// The checksum the page checks each file against: FNV-1a (32 bits) as 8 hex digits.
std::string PageChecksum(const std::string& bytes);
std::string Base64(const std::string& bytes);

}  // namespace vm
