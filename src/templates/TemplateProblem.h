// One problem that loading the template files tolerated or stopped at, as
// the error log, the editor's problems panel and `orgtool check` give it.
#pragma once

#include "templates/DomainCodes.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace kestrel {

struct TemplateProblem {
    // A warning was tolerated; an error stopped the load.
    enum class Severity { Warning, Error };

    Severity severity = Severity::Warning;
    // The template file's name within the game folder; empty when the
    // problem belongs to no file (the count of entries left out).
    std::string file;
    // The line in that file, from 1; 0 when unknown.
    int line = 0;
    // The template the problem is about: its level, -1 for none, and its
    // reference number.
    UnitLevel level = -1;
    std::uint32_t referenceNumber = 0;
    // The problem on one line.
    std::string text;

    bool hasTemplate() const { return level >= 0; }
    // The template's type letter and reference number, "D2250003"; empty
    // without a template.
    std::string referenceText() const;
    // The file's path under the game folder; empty without a file.
    std::filesystem::path path(const std::filesystem::path& folder) const;
    // The problem as compilers write theirs, so that editors turn it into a
    // link: "PATH:LINE: warning: TEXT" ("error:" for an error), without the
    // place for a problem of no file ("warning: TEXT").
    std::string compilerStyle(const std::filesystem::path& folder) const;
};

} // namespace kestrel
