#pragma once
// A problem in a content file, naming the file and the JSON path: "Level Map 3.json: /components/2/moveSpeed: expected a number".
// The path holds the file's own keys, so it is shown cut and escaped.
#include <stdexcept>
#include <string>

#include "engine/core/InputText.hpp"

namespace engine {

class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string path, std::string message)
        : std::runtime_error(file + ": " + (path.empty() ? "/" : shownInput(path)) + ": " + message),
          file_(std::move(file)), path_(std::move(path)), message_(std::move(message)) {}
    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }
    const std::string& message() const { return message_; }

private:
    std::string file_, path_, message_;
};

}  // namespace engine
