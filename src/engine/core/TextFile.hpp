#pragma once
// Reads a whole file that came from outside (content, levels, timelines) with the checks every such
// read needs: it must exist, be a regular file (not a folder, FIFO or device) and be small enough to
// hold in memory. Never throws.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Larger files are refused unread.
inline constexpr std::uintmax_t kMaxTextFileBytes = 16u << 20;

// The file's bytes, or nothing with `why` set to the reason ("no such file", "not a regular file",
// "larger than 16 MB; not read", "cannot be read"); the caller names the file.
std::optional<std::string> readTextFile(const std::filesystem::path& file, std::string& why);

}  // namespace engine
