#pragma once
// Text that came from outside (content, timelines, the command line), made safe to show: a hostile
// file must not flood the output or garble the terminal, and "é" counts as one character.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr size_t kMaxQuotedCharacters = 200;
inline constexpr size_t kMaxProblemsPerFile = 50;

// The text with control bytes escaped ("\n", "\x1b") and cut after 200 characters, where "…" marks
// the cut.
std::string shownInput(std::string_view text);
// The same in double quotes.
std::string quotedInput(std::string_view text);

// The code points of UTF-8 text, or nothing when it is not valid UTF-8.
std::optional<std::u32string> decodeUtf8(std::string_view text);
std::string encodeUtf8(char32_t c);

// Keeps the first 50 problems of each file (a problem starts with its file name and ": ") and puts
// "<file>: … and N more" after them.
void limitProblemsPerFile(std::vector<std::string>& problems);

}  // namespace engine
