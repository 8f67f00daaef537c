// The main window's Publish: the game as the author has it now, edits not yet saved included,
// as one web page that plays it in a browser (see vellumark-cli publish).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vm {

struct AppContext;
class SaveFileDialog;

// Asks where to write the page, then writes it. Answers the path written, or nullopt when the
// author cancelled or the page was not written (a box has said why). `folder` is the
// project's folder, whose own files the page may not replace.
std::optional<std::string> PublishGame(AppContext& ctx, SaveFileDialog& files,
                                       const std::filesystem::path& folder);

}  // namespace vm
