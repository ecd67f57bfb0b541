// The editor's dialogs with the user's answers given in advance: records
// every question in the order asked and answers from the queues the test
// fills. A question without an answer waiting fails the test.
#pragma once

#include "ui/DialogService.h"

#include "templates/UnitTemplate.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace kestrel::test {

class ScriptedDialogs : public ui::DialogService {
public:
    // Nothing stands for Cancel.
    std::deque<std::optional<int>> morales;
    std::deque<std::optional<int>> ratings;
    std::deque<std::string> descriptions;
    std::deque<int> choices;

    // "Morale 7", "Command 2", "Description: <subject>",
    // "Choice: <organization> / <entry label>", in the order asked.
    std::vector<std::string> asked;

    std::optional<int> askMorale(QWidget*, int morale) override
    {
        asked.push_back("Morale " + std::to_string(morale));
        return take(morales, std::optional<int>());
    }

    std::optional<int> askCommandRating(QWidget*, int rating) override
    {
        asked.push_back("Command " + std::to_string(rating));
        return take(ratings, std::optional<int>());
    }

    std::string askDescription(QWidget*, const std::string& subject) override
    {
        asked.push_back("Description: " + subject);
        return take(descriptions, std::string());
    }

    int askChoice(QWidget*, const OrgTemplate& organization, const SuborganizationEntry& entry) override
    {
        asked.push_back("Choice: " + organization.name + " / " + entry.label);
        return take(choices, -1);
    }

private:
    template <class T>
    T take(std::deque<T>& answers, T none)
    {
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << asked.back();
            return none;
        }
        T answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

} // namespace kestrel::test
