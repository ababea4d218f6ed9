#pragma once
// Readable names for the rows of parameterised tests: the given text with '-' spelt "minus" and
// every other character a test name may not hold turned into '_'.
#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

namespace testsupport {

inline std::string paramName(std::string_view text) {
    std::string name;
    for (char c : text) {
        if (c == '-') name += "minus";
        else name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

// A number as short as it can be written ("-0.9", "1").
inline std::string shortNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace testsupport
