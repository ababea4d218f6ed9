#pragma once
// "Level Map 1" grown to `times` its width, written to a temp file: every tile row repeated, and the
// level's objects but the character placed again in each copy.
#include <filesystem>

namespace bench {

class WideLevel {
public:
    explicit WideLevel(int times);
    ~WideLevel();
    WideLevel(const WideLevel&) = delete;
    WideLevel& operator=(const WideLevel&) = delete;

    // Empty when Level Map 1 could not be read.
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
};

}  // namespace bench
