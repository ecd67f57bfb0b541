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

// A choice dialog's answer: a line (-1 for none), or one of the ways out of
// the build.
struct ScriptedChoice {
    ScriptedChoice(int line) : answer(line < 0 ? ChoiceAnswer() : ChoiceAnswer(static_cast<std::size_t>(line))) {}
    ScriptedChoice(ChoiceAnswer given) : answer(given) {}
    ChoiceAnswer answer;
};

class ScriptedDialogs : public ui::DialogService {
public:
    // Nothing stands for Cancel.
    std::deque<std::optional<int>> morales;
    std::deque<std::optional<int>> ratings;
    std::deque<DescriptionAnswer> descriptions;
    std::deque<ScriptedChoice> choices;

    // "Morale 7", "Command 2", "Description: <subject>" (followed by
    // " / in <organization>" for a unit of an organization),
    // "Choice: <organization> / <entry label>", in the order asked.
    std::vector<std::string> asked;
    // The item each morale and command question was asked beside.
    std::vector<QRect> itemRects;

    std::optional<int> askMorale(QWidget*, int morale, const QRect& item) override
    {
        asked.push_back("Morale " + std::to_string(morale));
        itemRects.push_back(item);
        return take(morales, std::optional<int>());
    }

    std::optional<int> askCommandRating(QWidget*, int rating, const QRect& item) override
    {
        asked.push_back("Command " + std::to_string(rating));
        itemRects.push_back(item);
        return take(ratings, std::optional<int>());
    }

    DescriptionAnswer askDescription(QWidget*, const std::string& subject, const std::string& organization) override
    {
        asked.push_back("Description: " + subject + (organization.empty() ? "" : " / in " + organization));
        return take(descriptions, DescriptionAnswer());
    }

    ChoiceAnswer askChoice(QWidget*, const std::string& organization, const SuborganizationEntry& entry) override
    {
        asked.push_back("Choice: " + organization + " / " + std::string(entry.label));
        return take(choices, ScriptedChoice(-1)).answer;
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
