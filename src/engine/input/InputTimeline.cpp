/*
 * Turns the text of an input script into events sorted by frame, or into a list of problems with
 * their line numbers. The text is cut into lines, comments are dropped, and what remains of a line
 * is split into words and read into one event. If all lines read well, the events are replayed in
 * frame order against a pointer tracker, which exposes a move or up without a pointer down. A
 * problem from either stage fails the whole parse, so no timeline is built from part of a script.
 */
#include "engine/input/InputTimeline.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/core/InputText.hpp"
#include "engine/core/TextFile.hpp"
#include "engine/input/PointerTracker.hpp"

namespace engine {
namespace {

struct Kind {
    std::string_view name;
    InputEvent::Kind kind;
};
constexpr Kind kKinds[] = {
    {"press", InputEvent::Kind::Press}, {"release", InputEvent::Kind::Release}, {"tap", InputEvent::Kind::Tap},
    {"down", InputEvent::Kind::Down},   {"move", InputEvent::Kind::Move},       {"up", InputEvent::Kind::Up},
};

// The words are views into `line`, so the text behind it must outlive them.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    // `\r` counts as blank, so a file with CRLF line ends gives the same words as one with plain
    // newlines.
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
    while (i < line.size()) {
        while (i < line.size() && blank(line[i])) ++i;
        size_t start = i;
        while (i < line.size() && !blank(line[i])) ++i;
        // Trailing blanks bring `i` to the end with nothing read; this test keeps an empty word
        // out of the list.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Reads one line into `event`; returns the problem, or an empty string.
std::string parseLine(const std::vector<std::string_view>& words, InputEvent& event) {
    // `words` must hold at least one word; parse() skips blank lines before it calls.
    std::string_view frame = words[0];
    // Tested ahead of the number itself, so "-3" gets a message that says why it is refused.
    if (!frame.empty() && frame[0] == '-') return "frame numbers count from 0, got " + quotedInput(frame);
    auto [end, ec] = std::from_chars(frame.data(), frame.data() + frame.size(), event.frame);
    // The whole word must be used up: from_chars stops at the "x" of "12x" without reporting an
    // error.
    if (ec != std::errc() || end != frame.data() + frame.size()) return "expected a frame number, got " + quotedInput(frame);
    if (words.size() < 2) return "expected an event after the frame number";

    const Kind* kind = nullptr;
    for (const Kind& k : kKinds)
        if (k.name == words[1]) kind = &k;
    if (!kind) return "unknown event " + quotedInput(words[1]) + " (expected press, release, tap, down, move or up)";
    event.kind = kind->kind;

    size_t expected;
    if (event.kind == InputEvent::Kind::Press || event.kind == InputEvent::Kind::Release) {
        if (words.size() < 3) return "expected a key name after " + quotedInput(kind->name);
        auto key = keyFromName(words[2]);
        if (!key) return unknownKeyMessage(words[2]);
        // keyFromName() accepts "None", which has a place in the name table, so it has to be
        // turned away here.
        if (*key == Key::None) return "\"None\" is not a key that can be pressed";
        event.key = *key;
        expected = 3;
    } else {
        if (words.size() < 4) return "expected two coordinates after " + quotedInput(kind->name);
        float xy[2];
        for (int i = 0; i < 2; ++i) {
            std::string_view w = words[2 + i];
            auto [e, err] = std::from_chars(w.data(), w.data() + w.size(), xy[i]);
            // from_chars also reads "inf" and "nan" as floats, hence the finite test.
            if (err != std::errc() || e != w.data() + w.size() || !std::isfinite(xy[i]))
                return "expected a number, got " + quotedInput(w);
        }
        event.position = {xy[0], xy[1]};
        expected = 4;
        bool namesPointer = event.kind == InputEvent::Kind::Move || event.kind == InputEvent::Kind::Up;
        if (namesPointer && words.size() > 4) {
            std::string_view w = words[4];
            // A negative id is refused because parse() takes a negative `pointer` to mean that the
            // line gave none.
            auto [e, err] = std::from_chars(w.data(), w.data() + w.size(), event.pointer);
            if (err != std::errc() || e != w.data() + w.size() || event.pointer < 0)
                return "expected a pointer id, got " + quotedInput(w);
            expected = 5;
        }
    }
    // `expected` doubles as the index of the first surplus word: for "5 tap 10 20 3" it is 4,
    // which picks out "3".
    if (words.size() > expected) return "unexpected " + quotedInput(words[expected]) + " at the end of the line";
    return {};
}

}  // namespace

InputTimeline::InputTimeline(std::vector<InputEvent> events) : events_(std::move(events)) {
    // Stable, so events of the same frame stay in the order they were given.
    std::stable_sort(events_.begin(), events_.end(), [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
}

std::optional<InputTimeline> InputTimeline::parse(std::string_view text, std::string_view sourceName, std::string& error) {
    struct Parsed {
        InputEvent event;
        int line;
    };
    std::vector<Parsed> parsed;
    std::vector<std::pair<int, std::string>> problems;
    auto report = [&](int line, std::string problem) { problems.emplace_back(line, std::move(problem)); };

    int lineNumber = 0;
    size_t pos = 0;
    // With `<=`, a text without a final newline still has its last line read; that pass sets `pos`
    // to size + 1 and ends the loop.
    while (pos <= text.size()) {
        size_t next = text.find('\n', pos);
        if (next == std::string_view::npos) next = text.size();
        std::string_view line = text.substr(pos, next - pos);
        pos = next + 1;
        ++lineNumber;
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto words = splitWords(line);
        if (words.empty()) continue;
        InputEvent event;
        std::string problem = parseLine(words, event);
        if (problem.empty()) parsed.push_back({event, lineNumber});
        else report(lineNumber, problem);
    }

    // A move or up needs its pointer down by then, in frame order (checked on well-formed files
    // only, so a broken down line does not also report its up).
    std::stable_sort(parsed.begin(), parsed.end(), [](const Parsed& a, const Parsed& b) { return a.event.frame < b.event.frame; });
    PointerTracker pointers;
    // The list is chosen once, before the first pass, so a problem reported inside the loop does
    // not cut the replay short.
    for (const Parsed& p : problems.empty() ? parsed : std::vector<Parsed>{}) {
        const InputEvent& e = p.event;
        if (e.kind == InputEvent::Kind::Down) pointers.down(PointerDevice::script(), e.position);
        if (e.kind != InputEvent::Kind::Move && e.kind != InputEvent::Kind::Up) continue;
        auto* pointer = pointers.find(PointerDevice::script(), e.position, e.pointer >= 0 ? std::optional(e.pointer) : std::nullopt);
        if (!pointer) {
            std::string which = "no pointer is down";
            if (e.pointer >= 0) which = std::string("pointer ").append(std::to_string(e.pointer)).append(" is not down");
            report(p.line, quotedInput(e.kind == InputEvent::Kind::Move ? "move" : "up") + " but " + which);
        } else if (e.kind == InputEvent::Kind::Up) {
            pointers.up(pointer->id);
        } else {
            // Later lines without an id pick the nearest pointer, so positions must follow the
            // moves. With pointers down at x = 0 and x = 100, a move to 40 takes the first; an up
            // at 60 is then 20 from it and 40 from the second, and lifts the first. With the old
            // position it would lift the second.
            pointer->position = e.position;
        }
    }

    if (!problems.empty()) {
        // The replay reports in frame order, which can differ from the order of lines in the file.
        std::stable_sort(problems.begin(), problems.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        // Old text must go, since the loop uses an empty `error` to tell that no separating
        // newline is needed yet.
        error.clear();
        for (size_t i = 0; i < problems.size() && i < kMaxProblemsPerFile; ++i) {
            const auto& [line, problem] = problems[i];
            if (!error.empty()) error += '\n';
            error.append(sourceName).append(":").append(std::to_string(line)).append(": ").append(problem);
        }
        if (problems.size() > kMaxProblemsPerFile)
            error.append("\n").append(sourceName).append(": … and ").append(std::to_string(problems.size() - kMaxProblemsPerFile)).append(" more");
        return std::nullopt;
    }
    std::vector<InputEvent> events;
    events.reserve(parsed.size());
    for (const Parsed& p : parsed) events.push_back(p.event);
    return InputTimeline(std::move(events));
}

std::optional<InputTimeline> InputTimeline::load(const std::filesystem::path& file, std::string& error) {
    std::string why;
    std::optional<std::string> text = readTextFile(file, why);
    if (!text) {
        error = file.string() + ": " + why;
        return std::nullopt;
    }
    return parse(*text, file.string(), error);
}

}  // namespace engine
