#include "engine/content/JsonFile.hpp"

#include <functional>
#include <set>
#include <vector>

#include "engine/content/Assets.hpp"
#include "engine/content/ContentError.hpp"
#include "engine/core/InputText.hpp"
#include "engine/core/TextFile.hpp"

namespace engine {

namespace {

// Watches the parse for a key given twice in one object (a second "#" legend entry would silently
// replace the first) and knows the JSON path it is at, for the message.
class DuplicateKeys {
public:
    bool operator()(int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
            case Event::object_start: frames_.emplace_back().array = false; break;
            case Event::array_start: frames_.emplace_back().array = true; break;
            case Event::key: {
                Frame& top = frames_.back();
                top.key = parsed.get<std::string>();
                if (!top.keys.insert(top.key).second && duplicateKey_.empty()) {
                    duplicatePath_ = path();
                    duplicateKey_ = top.key;
                }
                break;
            }
            case Event::object_end:
            case Event::array_end:
                frames_.pop_back();
                advance();
                break;
            case Event::value: advance(); break;
        }
        return true;
    }
    // The first key given twice (empty when none) and the path of its object.
    const std::string& duplicateKey() const { return duplicateKey_; }
    const std::string& duplicatePath() const { return duplicatePath_; }

private:
    struct Frame {
        bool array;
        size_t index = 0;
        std::string key;
        std::set<std::string> keys;
    };
    void advance() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    }
    std::string path() const {
        std::string out;
        for (size_t i = 0; i + 1 < frames_.size(); ++i)
            out += "/" + (frames_[i].array ? std::to_string(frames_[i].index) : frames_[i].key);
        return out.empty() ? "/" : out;
    }
    std::vector<Frame> frames_;
    std::string duplicateKey_, duplicatePath_;
};

}  // namespace

nlohmann::json parseJsonText(const std::string& text, const std::string& display) {
    try {
        DuplicateKeys keys;
        nlohmann::json document = nlohmann::json::parse(text, std::ref(keys), true, /*ignore_comments=*/true);
        if (!keys.duplicateKey().empty())
            throw ContentError(display, keys.duplicatePath(), "the key " + quotedInput(keys.duplicateKey()) + " is given twice");
        return document;
    } catch (const nlohmann::json::exception& e) {  // parse errors and number overflow alike
        // e.what() carries the line and column of the fault.
        std::string what = e.what();
        auto colon = what.find("] ");
        throw ContentError(display, "", "bad JSON: " + (colon == std::string::npos ? what : what.substr(colon + 2)));
    }
}

nlohmann::json readJsonFile(const std::filesystem::path& file, const std::string& display) {
    std::string why;
    std::optional<std::string> text = readTextFile(file, why);
    if (!text) throw ContentError(display, "", why);
    return parseJsonText(*text, display);
}

std::string displayName(const std::filesystem::path& file) {
    std::error_code ec;
    auto rel = std::filesystem::relative(file, assetRoot(), ec);
    if (ec || rel.empty() || rel.native().starts_with("..")) return file.filename().string();
    return rel.generic_string();
}

}  // namespace engine
