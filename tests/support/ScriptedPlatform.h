// The editor's platform services with the user's answers given in advance:
// records every message box, file dialog, beep, help request and started
// program, and answers from the queues the test fills.
#pragma once

#include "ui/Platform.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kestrel::test {

class ScriptedPlatform : public ui::Platform {
public:
    struct Message {
        std::string text;
        std::string title;
        ui::MessageButtons buttons;
        ui::MessageIcon icon;

        friend bool operator==(const Message&, const Message&) = default;
    };
    struct FileDialog {
        ui::FileDialogKind kind;
        ui::FileDialogParams params;
    };

    // Answers to the message boxes that offer a choice; a box with only OK
    // takes no answer from the queue.
    std::deque<ui::MessageAnswer> answers;
    // Files chosen in the file dialogs; nothing stands for Cancel.
    std::deque<std::optional<std::string>> files;

    std::vector<Message> messages;
    // What each message box showed below its text (a file's path and the
    // system's reason), in the order of `messages`.
    std::vector<std::string> details;
    std::vector<FileDialog> fileDialogs;
    // Folders chosen in the folder dialogs; nothing stands for Cancel.
    std::deque<std::optional<std::string>> folders;
    // The title and start folder of every folder dialog.
    std::vector<std::pair<std::string, std::string>> folderDialogs;
    std::vector<std::string> helpRequests;
    std::vector<std::string> startedPrograms;
    int beeps = 0;

    ui::MessageAnswer messageBox(QWidget*, const std::string& text, const std::string& title,
                                 ui::MessageButtons buttons, ui::MessageIcon icon,
                                 const std::string& below = {}) override
    {
        messages.push_back({text, title, buttons, icon});
        details.push_back(below);
        if (buttons == ui::MessageButtons::Ok)
            return ui::MessageAnswer::Ok;
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text;
            return ui::MessageAnswer::Cancel;
        }
        const ui::MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    void beep() override { ++beeps; }

    std::optional<std::string> chooseFile(QWidget*, ui::FileDialogKind kind,
                                          const ui::FileDialogParams& params) override
    {
        fileDialogs.push_back({kind, params});
        if (files.empty()) {
            ADD_FAILURE() << "unexpected file dialog";
            return std::nullopt;
        }
        std::optional<std::string> file = files.front();
        files.pop_front();
        return file;
    }

    std::optional<std::string> chooseFolder(QWidget*, const std::string& title, const std::string& start) override
    {
        folderDialogs.emplace_back(title, start);
        if (folders.empty()) {
            ADD_FAILURE() << "unexpected folder dialog";
            return std::nullopt;
        }
        std::optional<std::string> folder = folders.front();
        folders.pop_front();
        return folder;
    }

    void showHelpContents(QWidget*) override { helpRequests.emplace_back("contents"); }
    void showHelpTopic(QWidget*, const std::string& keyword) override { helpRequests.push_back(keyword); }

    void startProcess(const std::string& program, const std::vector<std::string>& arguments) override
    {
        std::string line = program;
        for (const std::string& argument : arguments)
            line += " " + argument;
        startedPrograms.push_back(line);
    }

    // "title: text" of every message box so far.
    std::vector<std::string> shown() const
    {
        std::vector<std::string> result;
        for (const Message& m : messages)
            result.push_back(m.title + ": " + m.text);
        return result;
    }
};

} // namespace kestrel::test
