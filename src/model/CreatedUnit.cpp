/*
 * Turns typed text into the name that the organization file keeps: parenthesized groups are
 * dropped, line feeds are erased, and the result is cut to kMaxNameLength characters.
 */
#include "model/CreatedUnit.h"

#include <string>

namespace kestrel {

void CreatedUnit::setName(std::string_view text)
{
    name = nameAsSaved(text);
}

std::string nameAsSaved(std::string_view text)
{
    std::string result = withoutParenthesizedGroups(text);
    std::erase(result, '\n');
    if (result.size() > CreatedUnit::kMaxNameLength)
        result.resize(CreatedUnit::kMaxNameLength);
    return result;
}

std::string withoutParenthesizedGroups(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t open = text.find('(', pos);
        if (open == std::string_view::npos) {
            result.append(text.substr(pos));
            break;
        }
        result.append(text.substr(pos, open - pos));
        const std::size_t close = text.find(')', open + 1);
        // An opening parenthesis with no closing one drops everything from it to the end, so "A
        // (b" gives "A ".
        if (close == std::string_view::npos)
            break;
        pos = close + 1;
    }
    return result;
}

} // namespace kestrel
