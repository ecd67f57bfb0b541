// The platform of the editor's benchmarks: it shows nothing, confirms every
// question and answers a file dialog with the benchmark's document, if any.
#pragma once

#include "ui/Platform.h"

#include <optional>
#include <string>
#include <vector>

namespace kestrel::bench {

class SilentPlatform : public ui::Platform {
public:
    std::optional<std::string> documentFile;

    ui::MessageAnswer messageBox(QWidget*, const std::string&, const std::string&, ui::MessageButtons, ui::MessageIcon,
                                 const std::string& = {}) override
    {
        return ui::MessageAnswer::Ok;
    }
    void beep() override {}
    std::optional<std::string> chooseFile(QWidget*, ui::FileDialogKind, const ui::FileDialogParams&) override
    {
        return documentFile;
    }
    std::optional<std::string> chooseFolder(QWidget*, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
    void showHelpContents(QWidget*) override {}
    void showHelpTopic(QWidget*, const std::string&) override {}
    void startProcess(const std::string&, const std::vector<std::string>&) override {}
};

} // namespace kestrel::bench
