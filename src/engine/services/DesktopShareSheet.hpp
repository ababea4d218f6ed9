#pragma once
// Sharing on a desktop: the text goes to the clipboard and a toast says so; headless, it is
// appended as a line to shared.txt in the save directory.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/services/OverlayPainter.hpp"
#include "engine/services/ShareSheet.hpp"

namespace engine {

class Engine;

class DesktopShareSheet final : public ShareSheet {
public:
    static constexpr float kToastSeconds = 2.5f;

    DesktopShareSheet(Engine& engine, bool headless, std::optional<std::filesystem::path> saveDir);
    ~DesktopShareSheet() override;

    void share(const std::string& subject, const std::string& text) override;
    void update(Engine& engine) override;
    // The toast on screen now, empty when none.
    const std::string& toast() const { return toast_; }

private:
    Engine& engine_;
    bool headless_;
    std::optional<std::filesystem::path> saveDir_;
    std::string toast_;
    float toastLeft_ = 0;
    int drawing_ = 0;
    std::shared_ptr<DesktopShareSheet*> self_ = std::make_shared<DesktopShareSheet*>(this);
    OverlayPainter painter_;
};

// Appends `line` and a newline to `file`; false (logged with the file) when it cannot.
bool appendLine(const std::filesystem::path& file, const std::string& line);

}  // namespace engine
