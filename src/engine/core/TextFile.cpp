/*
 * Checks a file's type and size before opening it, then reads it whole in binary, so line endings
 * stay as stored. Each failure sets the reason and returns nothing.
 */
#include "engine/core/TextFile.hpp"

#include <fstream>
#include <iterator>

namespace engine {

std::optional<std::string> readTextFile(const std::filesystem::path& file, std::string& why) {
    auto fail = [&](const char* reason) {
        why = reason;
        return std::nullopt;
    };
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    // Tested before ec, since a missing file may set ec too and would then get the vaguer reason.
    if (status.type() == std::filesystem::file_type::not_found) return fail("no such file");
    if (ec) return fail("cannot be read");
    if (status.type() != std::filesystem::file_type::regular) return fail("not a regular file");
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return fail("cannot be read");
    // A file of exactly 16 MB still passes.
    if (size > kMaxTextFileBytes) return fail("larger than 16 MB; not read");
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot be read");
    std::string text;
    text.reserve(static_cast<size_t>(size));
    text.assign(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) return fail("cannot be read");
    return text;
}

}  // namespace engine
