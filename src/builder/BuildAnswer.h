// The user's answers to the questions of a build with user choices. Besides
// the answer itself, every question offers two ways out of answering: stop
// the whole build, or let the build make this and every later decision as
// with automatic choices.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

namespace kestrel {

// How the build goes on after a question.
enum class BuildFlow {
    // The answer given is used and the build goes on asking.
    Continue,
    // The build is abandoned: it returns nothing.
    Stop,
    // This question and all later ones are decided as with automatic choices.
    AutomaticForTheRest,
};

// The answer to the choice between an entry's alternatives: the index of the
// alternative (from 0, in list order), none to build nothing for the entry.
struct ChoiceAnswer {
    ChoiceAnswer(std::optional<std::size_t> pick = std::nullopt) : alternative(pick) {}
    static ChoiceAnswer stop() { return ChoiceAnswer(BuildFlow::Stop); }
    static ChoiceAnswer automaticForTheRest() { return ChoiceAnswer(BuildFlow::AutomaticForTheRest); }

    BuildFlow flow = BuildFlow::Continue;
    // Used with BuildFlow::Continue only.
    std::optional<std::size_t> alternative;

    bool operator==(const ChoiceAnswer&) const = default;

private:
    explicit ChoiceAnswer(BuildFlow way) : flow(way) {}
};

// The answer to a description question: the typed text.
struct DescriptionAnswer {
    DescriptionAnswer(std::string typed = {}) : text(std::move(typed)) {}
    DescriptionAnswer(const char* typed) : text(typed) {}
    static DescriptionAnswer stop() { return DescriptionAnswer(BuildFlow::Stop); }
    static DescriptionAnswer automaticForTheRest() { return DescriptionAnswer(BuildFlow::AutomaticForTheRest); }

    BuildFlow flow = BuildFlow::Continue;
    // Used with BuildFlow::Continue only.
    std::string text;

    bool operator==(const DescriptionAnswer&) const = default;

private:
    explicit DescriptionAnswer(BuildFlow way) : flow(way) {}
};

} // namespace kestrel
