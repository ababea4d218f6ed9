#pragma once
// Synthesised clips kept on disk between runs, under $XDG_CACHE_HOME/duskrunner/clips (else
// ~/.cache/duskrunner/clips), one file per definition, named by the hash of the definition's text
// and the synthesiser's version. A file that does not read back whole and unchanged (damaged,
// truncated, written by another version) is ignored with one warning and made again; a folder that
// cannot be written costs one warning for the run, and the clips are made as before.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace engine::ClipDiskCache {

// The samples stored for this definition text, or nothing; a file that holds other than `samples`
// of them counts as damaged.
std::optional<std::vector<int16_t>> load(std::string_view definition, size_t samples);
void store(std::string_view definition, const std::vector<int16_t>& samples);
// Where the files are; the folder may not exist yet.
std::filesystem::path folder();
// The file that holds (or would hold) this definition's samples.
std::filesystem::path fileFor(std::string_view definition);

}  // namespace engine::ClipDiskCache
