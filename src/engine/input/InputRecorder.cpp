/*
 * Formats input events as lines of text and writes them to a file stream. write() puts a line into
 * the stream and marks it pending; flush() pushes pending lines out and checks the result, and a
 * failure there turns later calls of both into no-ops.
 */
#include "engine/input/InputRecorder.hpp"

#include <charconv>

#include "engine/core/Log.hpp"

namespace engine {
namespace {

std::string number(float v) {
    char buffer[32];
    // to_chars ignores the locale, so the decimal separator stays a dot and the line can be split
    // at spaces.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}

const char* kindName(InputEvent::Kind kind) {
    switch (kind) {
        case InputEvent::Kind::Press: return "press";
        case InputEvent::Kind::Release: return "release";
        case InputEvent::Kind::Tap: return "tap";
        case InputEvent::Kind::Down: return "down";
        case InputEvent::Kind::Move: return "move";
        case InputEvent::Kind::Up: return "up";
    }
    return "";
}

}  // namespace

InputRecorder::InputRecorder(const std::filesystem::path& file)
    : file_(file), out_(file, std::ios::binary | std::ios::trunc) {}

std::string InputRecorder::line(const InputEvent& event) {
    std::string text = std::to_string(event.frame) + " " + kindName(event.kind) + " ";
    if (event.kind == InputEvent::Kind::Press || event.kind == InputEvent::Kind::Release)
        return text + std::string(keyName(event.key));
    text += number(event.position.x);
    text += ' ';
    text += number(event.position.y);
    // A negative id means no pointer was named, and the line then ends after the coordinates.
    if (event.pointer >= 0) {
        text += ' ';
        text += std::to_string(event.pointer);
    }
    return text;
}

void InputRecorder::write(const InputEvent& event) {
    if (failed_) return;
    out_ << line(event) << '\n';
    pending_ = true;
}

void InputRecorder::flush() {
    if (!pending_ || failed_) return;
    out_.flush();
    pending_ = false;
    // The stream keeps its error state until cleared, so this also catches a write() that failed
    // earlier in the frame.
    if (!out_) {
        failed_ = true;
        Log::error("input record " + file_.string() + ": cannot write the file; recording stopped");
    }
}

}  // namespace engine
