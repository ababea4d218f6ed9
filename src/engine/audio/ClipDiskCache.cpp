/*
 * Keeps synthesised samples on disk, one file per definition text, so a later run can read them
 * instead of making them. The file name comes from a hash of the text and the synth version, and a
 * header lets load refuse anything that does not match exactly. Trouble with a file ends in a
 * warning, and the caller then has to make the samples itself.
 */
#include "engine/audio/ClipDiskCache.hpp"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>

#include "engine/audio/Synth.hpp"
#include "engine/core/Log.hpp"

namespace engine::ClipDiskCache {
namespace {

namespace fs = std::filesystem;

// Compared whole by load, so changing it makes load refuse the files written before.
constexpr std::array<char, 8> kMagic{'D', 'R', 'C', 'L', 'I', 'P', '0', '1'};

// The 64-bit FNV-1a hash. Passing an earlier result as `hash` continues it over a second block of
// data.
uint64_t fnv1a(const void* data, size_t size, uint64_t hash = 14695981039346656037ull) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

// The version is hashed first, so a new Synth::kVersion gives every definition a new key and file
// name, and files under the old names are no longer looked up.
uint64_t keyOf(std::string_view definition) {
    const uint32_t version = Synth::kVersion;
    return fnv1a(definition.data(), definition.size(), fnv1a(&version, sizeof version));
}

// Written and read as raw memory: four fields of eight bytes, 32 in all, in the machine's byte
// order. A change of layout needs a new magic.
struct Header {
    std::array<char, 8> magic;
    uint64_t key;
    uint64_t samples;
    uint64_t checksum;  // of the sample bytes
};

// Each file and the folder are reported once a run.
void warnOnce(const std::string& what, const std::string& message) {
    static std::set<std::string> warned;
    if (warned.insert(what).second) Log::warning(message);
}

}  // namespace

fs::path folder() {
    // A relative XDG_CACHE_HOME is invalid by the XDG rules and would follow the working directory.
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "duskrunner" / "clips";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".cache" / "duskrunner" / "clips";
    // An empty path turns the cache off: load finds nothing and store returns at once.
    return {};
}

fs::path fileFor(std::string_view definition) {
    const fs::path dir = folder();
    if (dir.empty()) return {};
    char name[32];
    // Sixteen hex digits, the extension and the closing null take 21 of the 32 characters.
    std::snprintf(name, sizeof name, "%016llx.pcm", static_cast<unsigned long long>(keyOf(definition)));
    return dir / name;
}

std::optional<std::vector<int16_t>> load(std::string_view definition, size_t count) {
    const fs::path file = fileFor(definition);
    std::error_code ec;
    // A file that is not there yet is the normal first run, so it gives no warning.
    if (file.empty() || !fs::exists(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    Header header{};
    std::vector<int16_t> samples;
    // The order of the tests matters. A complete header proves the file has at least 32 bytes, so
    // the subtraction cannot wrap, and the size is compared before any memory is taken for the
    // samples. For 88200 samples the file has 176432 bytes: less 32 and halved, that is 88200
    // again.
    bool whole = in.read(reinterpret_cast<char*>(&header), sizeof header) && header.magic == kMagic &&
                 header.key == keyOf(definition) && header.samples == count &&
                 header.samples <= (fs::file_size(file, ec) - sizeof header) / 2;
    if (whole) {
        samples.resize(header.samples);
        // The peek refuses a file with extra bytes at its end, and the checksum finds altered
        // samples.
        whole = in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2)) &&
                in.peek() == std::char_traits<char>::eof() &&
                fnv1a(samples.data(), samples.size() * 2) == header.checksum;
    }
    if (whole) return samples;
    warnOnce(file.string(), "audio cache: " + file.string() + " is damaged or from another version; the clip is made again");
    return std::nullopt;
}

void store(std::string_view definition, const std::vector<int16_t>& samples) {
    const fs::path file = fileFor(definition);
    if (file.empty()) return;
    std::error_code ec;
    // A failure stays in `ec`, which later prevents the rename.
    fs::create_directories(file.parent_path(), ec);
    // Written aside and renamed into place, so a reader never sees half a file.
    const fs::path temporary = file.string() + ".tmp" + std::to_string(::getpid());
    Header header{kMagic, keyOf(definition), samples.size(), fnv1a(samples.data(), samples.size() * 2)};
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
        // Closing writes out what is still buffered, which can fail on a full disk, so the stream
        // is tested again afterwards.
        if (out.good()) out.close();
        if (!out.good()) ec = std::make_error_code(std::errc::io_error);
    }
    // Replaces a file already there under that name.
    if (!ec) fs::rename(temporary, file, ec);
    if (!ec) return;
    fs::remove(temporary, ec);
    // Keyed by the folder, so many clips that fail to be stored give one warning between them.
    warnOnce(folder().string(), "audio cache: cannot write to " + folder().string() + "; clips are made at each start");
}

}  // namespace engine::ClipDiskCache
