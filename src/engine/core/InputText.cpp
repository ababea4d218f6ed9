/*
 * Renders outside text for messages, converts between UTF-8 and code points, and shortens long
 * problem lists. Display and decoding both take a sequence's length from its lead byte, but differ
 * on broken input: display escapes the offending byte and goes on, while decoding gives up on the
 * whole text. The functions keep no state between calls.
 */
#include "engine/core/InputText.hpp"

#include <cstdio>
#include <map>

namespace engine {

namespace {

// Length of the UTF-8 sequence `lead` starts, or 0 for a byte no sequence starts with.
size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xe0) == 0xc0) return 2;
    if ((lead & 0xf0) == 0xe0) return 3;
    if ((lead & 0xf8) == 0xf0) return 4;
    return 0;
}

// `text` must begin at the lead byte, which is not checked again here. The size test comes first
// so the loop cannot read past the end.
bool wholeSequence(std::string_view text, size_t length) {
    if (text.size() < length) return false;
    for (size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[k]) & 0xc0) != 0x80) return false;
    return true;
}

}  // namespace

std::string shownInput(std::string_view text) {
    std::string out;
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++characters) {
        // Tested only while input remains, so a text of exactly 200 characters gets no "…". An
        // escape counts as one character, however many it prints.
        if (characters == kMaxQuotedCharacters) return out + "…";
        const auto byte = static_cast<unsigned char>(text[i]);
        const size_t length = sequenceLength(byte);
        if (length > 1 && wholeSequence(text.substr(i), length)) {
            out.append(text.substr(i, length));  // a character beyond ASCII, shown as it is
            i += length;
            continue;
        }
        // A broken sequence gives up only its lead byte here: C3 followed by "A" shows as "\xc3A".
        ++i;
        switch (byte) {
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            default:
                if (byte >= 0x20 && byte < 0x7f) {
                    out += static_cast<char>(byte);
                } else {
                    // Backslash, "x", two digits and the terminator; `byte` is unsigned, so two
                    // digits are enough.
                    char escaped[5];
                    std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
                    out += escaped;
                }
        }
    }
    return out;
}

std::string quotedInput(std::string_view text) { return '"' + shownInput(text) + '"'; }

std::optional<std::u32string> decodeUtf8(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = sequenceLength(lead);
        if (length == 0 || i + length > text.size()) return std::nullopt;
        // The shift leaves the lead's payload bits: 0x1f, 0x0f or 0x07 for lengths 2, 3 and 4. For
        // C3 A9, 3 is shifted by six and joined with 0x29, giving U+00E9.
        char32_t c = length == 1 ? lead : lead & (0x7f >> length);
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) return std::nullopt;
            c = (c << 6) | (next & 0x3f);
        }
        out += c;
        i += length;
    }
    return out;
}

std::string encodeUtf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xc0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xe0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
    return out;
}

void limitProblemsPerFile(std::vector<std::string>& problems) {
    struct File {
        size_t count = 0;
        size_t marker = 0;  // where "… and N more" goes: right after the file's last shown problem
    };
    std::map<std::string, File> files;
    std::vector<std::string> kept;
    for (std::string& problem : problems) {
        // Without a ": " the whole problem serves as the name. It is copied before the move below
        // empties the string.
        const std::string name = problem.substr(0, problem.find(": "));
        File& file = files[name];
        ++file.count;
        if (file.count <= kMaxProblemsPerFile) {
            kept.push_back(std::move(problem));
        } else if (file.count == kMaxProblemsPerFile + 1) {
            // An index, since `kept` may reallocate. The empty slot is filled once the total is
            // known: 120 problems end in "… and 70 more".
            file.marker = kept.size();
            kept.emplace_back();
        }
    }
    for (const auto& [name, file] : files)
        if (file.count > kMaxProblemsPerFile)
            kept[file.marker] = name + ": … and " + std::to_string(file.count - kMaxProblemsPerFile) + " more";
    problems = std::move(kept);
}

}  // namespace engine
