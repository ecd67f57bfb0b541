/*
 * Reads arm-of-service rules tables and uses them to choose a unit's symbol. append splits each
 * table line into phrases of folded words and files every phrase under its first word in
 * byFirstWord_, so match only tests phrases that start with a word of the name and keeps the
 * lowest-indexed matching entity rule and headquarters rule. loadSymbolRules appends the user's
 * table, then the game folder's, then the shipped one, so an earlier table wins over a later one.
 * SymbolPlacer tries the unit's name, then its template's name, then its superiors.
 */
#include "chart/UnitSymbols.h"

#include "model/CreatedOrg.h"
#include "templates/PortableFile.h"
#include "templates/TemplateDatabase.h"
#include "templates/TextFold.h"
#include "templates/UnitTemplate.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

namespace kestrel::chart {

// Made by the build from unit-symbols.txt.
extern const char* const kShippedSymbolRules;

namespace {

// Rules files stay small; a larger one is not read, so that a wrong file
// named like a table does not hold up the chart.
constexpr std::uintmax_t kMaxRulesFileBytes = 1 << 20;
// A superior further up than this is not looked for.
constexpr int kMaxSuperiorSteps = 64;

bool isWordByte(char c)
{
    // The cast keeps Latin-1 bytes above 127 from reaching std::isalnum as negative values, which
    // it does not accept.
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// The folded words of a Latin-1 text: runs of letters and digits.
void foldedWords(std::string_view latin1, std::string& scratch, std::vector<std::string_view>& words)
{
    // The views pushed into words point into scratch, so they hold only until scratch is next
    // cleared or changed; callers copy them before reusing it.
    scratch.clear();
    foldText(latin1, scratch);
    words.clear();
    std::size_t at = 0;
    // Each pass skips separators, then takes one run of word bytes; for a folded text "a-b  c" the
    // words are "a", "b" and "c".
    while (at < scratch.size()) {
        while (at < scratch.size() && !isWordByte(scratch[at]))
            ++at;
        const std::size_t start = at;
        while (at < scratch.size() && isWordByte(scratch[at]))
            ++at;
        if (at > start)
            words.push_back(std::string_view(scratch).substr(start, at - start));
    }
}

// Without the white space at its ends, line ends included.
std::string_view trimmedSpace(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0)
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0)
        text.remove_suffix(1);
    return text;
}

// "HQ" or six digits; false for anything else.
bool parseCode(std::string_view code, SymbolRule& rule)
{
    if (code == "HQ" || code == "hq") {
        rule.headquarters = true;
        return true;
    }
    // Exactly six digits, leading zeros allowed: "011100" gives 11100; the value is at most
    // 999999, so it cannot overflow.
    if (code.size() != 6)
        return false;
    std::uint32_t value = 0;
    for (const char c : code) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    rule.entity = value;
    return true;
}

struct NamedEntity {
    std::uint32_t entity;
    const char* name;
};

constexpr std::array<NamedEntity, 16> kEntityNames{{
    {111000, "signals"},
    {120400, "anti-tank"},
    {120500, "armour"},
    {121100, "infantry"},
    {121102, "mechanised infantry"},
    {121104, "motorised infantry"},
    {121300, "reconnaissance"},
    {130100, "air defence"},
    {130300, "artillery"},
    {130800, "mortar"},
    {140700, "engineer"},
    {141200, "military police"},
    {161100, "maintenance"},
    {161300, "medical"},
    {163400, "supply"},
    {163600, "transport"},
}};

} // namespace

std::string_view SymbolRules::shippedText()
{
    return kShippedSymbolRules;
}

void SymbolRules::append(std::string_view text, const std::string& origin, std::vector<std::string>& problems)
{
    std::string scratch;
    std::vector<std::string_view> words;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without a line end the last line takes the rest, and a final line end leaves text empty
        // rather than giving an extra blank line.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Blank and comment lines are counted too, so the number matches the line in the file.
        ++lineNumber;
        // Trimming also removes a '\r' left by Windows line ends, since the file is read in
        // binary.
        line = trimmedSpace(line);
        if (line.empty() || line.front() == '#')
            continue;
        const std::string where = origin + ':' + std::to_string(lineNumber) + ": ";
        const std::size_t equals = line.rfind('=');
        SymbolRule rule;
        if (equals == std::string_view::npos || !parseCode(trimmedSpace(line.substr(equals + 1)), rule)) {
            problems.push_back(where + "expected words, '=' and a six-digit code or HQ");
            continue;
        }
        rule.origin = origin + ':' + std::to_string(lineNumber);
        // The table may be written in UTF-8 or Latin-1; names are Latin-1.
        // Words beyond Latin-1 can match no name and stay as they are.
        UserText converted = latin1FromUserText(line.substr(0, equals));
        const std::string phrases = converted.unwritable.empty() ? std::move(converted.latin1)
                                                                 : std::string(line.substr(0, equals));
        std::string_view rest(phrases);
        // Commas split the phrase text into phrases; a piece with no words, as in "a,,b" or after
        // a trailing comma, is dropped. "a b, c = 121100" gives the phrases {a, b} and {c}.
        while (true) {
            const std::size_t comma = rest.find(',');
            foldedWords(rest.substr(0, comma), scratch, words);
            if (!words.empty())
                rule.phrases.emplace_back(words.begin(), words.end());
            if (comma == std::string_view::npos)
                break;
            rest.remove_prefix(comma + 1);
        }
        if (rule.phrases.empty()) {
            problems.push_back(where + "no words before '='");
            continue;
        }
        const auto index = static_cast<std::int32_t>(rules_.size());
        // UnitSymbol::rule holds the index as std::int16_t, so indices stop below INT16_MAX; this
        // ends the whole text, and each later append reports it again at its first valid rule.
        if (index >= INT16_MAX) {
            problems.push_back(where + "too many rules; the rest are left out");
            return;
        }
        for (std::size_t p = 0; p < rule.phrases.size(); ++p)
            byFirstWord_[rule.phrases[p].front()].push_back({index, static_cast<std::int32_t>(p)});
        rules_.push_back(std::move(rule));
    }
}

SymbolRules::Match SymbolRules::match(std::string_view latin1) const
{
    Match found;
    if (rules_.empty())
        return found;
    // The buffers are per thread and reused across calls, so matching allocates little once they
    // have grown; the word views point into scratch for the rest of the call.
    thread_local std::string scratch;
    thread_local std::vector<std::string_view> words;
    thread_local std::string key;
    foldedWords(latin1, scratch, words);
    for (std::size_t w = 0; w < words.size(); ++w) {
        key.assign(words[w]);
        const auto entries = byFirstWord_.find(key);
        if (entries == byFirstWord_.end())
            continue;
        for (const Entry& entry : entries->second) {
            const SymbolRule& rule = rules_[static_cast<std::size_t>(entry.rule)];
            std::int32_t& slot = rule.headquarters ? found.headquartersRule : found.entityRule;
            // The lowest index wins: with slot 3, an entry of rule 5 is skipped and one of rule 2
            // is still tested.
            if (slot >= 0 && slot <= entry.rule)
                continue;
            const auto& phrase = rule.phrases[static_cast<std::size_t>(entry.phrase)];
            if (w + phrase.size() > words.size())
                continue;
            bool all = true;
            // The first word already matched through the look-up. With the words of "7th armoured
            // brigade" and the phrase {armoured, brigade} at w = 1, 1 + 2 fits within 3 and
            // words[2] equals "brigade", so it matches.
            for (std::size_t k = 1; k < phrase.size() && all; ++k)
                all = words[w + k] == phrase[k];
            if (all)
                slot = entry.rule;
        }
    }
    return found;
}

std::filesystem::path userConfigFolder()
{
#ifdef _WIN32
    // The user's roaming application data, as Windows programs keep theirs.
    if (const wchar_t* data = ::_wgetenv(L"APPDATA"); data != nullptr && std::filesystem::path(data).is_absolute())
        return std::filesystem::path(data) / "kestrelmoor";
    return {};
#else
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && config[0] == '/')
        return std::filesystem::path(config) / "kestrelmoor";
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0')
        return std::filesystem::path(home) / ".config" / "kestrelmoor";
    return {};
#endif
}

SymbolRules loadSymbolRules(const std::filesystem::path& gameFolder, const std::filesystem::path& configFolder,
                            std::vector<std::string>& problems)
{
    SymbolRules rules;
    // The user's table comes first so its rules get the lowest indices and win in match; an empty
    // folder, as from userConfigFolder when nothing is set, is skipped.
    for (const std::filesystem::path* folder : {&configFolder, &gameFolder}) {
        if (folder->empty())
            continue;
        const std::filesystem::path file = *folder / kSymbolRulesFileName;
        std::error_code error;
        // A missing file, or one whose status cannot be read, is passed over without a problem.
        if (!std::filesystem::is_regular_file(file, error))
            continue;
        const std::uintmax_t size = std::filesystem::file_size(file, error);
        std::ifstream in(file, std::ios::binary);
        if (error || !in) {
            problems.push_back(portable::pathText(file) + ": cannot be read");
            continue;
        }
        if (size > kMaxRulesFileBytes) {
            problems.push_back(portable::pathText(file) + ": larger than 1 MB, left out");
            continue;
        }
        std::ostringstream text;
        text << in.rdbuf();
        rules.append(text.str(), portable::pathText(file), problems);
    }
    rules.append(SymbolRules::shippedText(), kSymbolRulesFileName, problems);
    return rules;
}

UnitSymbol SymbolPlacer::byText(std::string_view latin1, SymbolSource source) const
{
    UnitSymbol symbol;
    const SymbolRules::Match match = rules_.match(latin1);
    // The headquarters flag is set even when no entity rule matched; entity, rule and source
    // change only when one did.
    symbol.headquarters = match.headquartersRule >= 0;
    if (match.entityRule >= 0) {
        symbol.entity = rules_.rules()[static_cast<std::size_t>(match.entityRule)].entity;
        symbol.rule = static_cast<std::int16_t>(match.entityRule);
        symbol.source = source;
    }
    return symbol;
}

UnitSymbol SymbolPlacer::place(const CreatedUnit& item, const UnitSymbol* superior) const
{
    // A name rule ends the search and keeps the name's own headquarters flag.
    UnitSymbol symbol = byText(std::string_view(item.name), SymbolSource::Name);
    if (symbol.source != SymbolSource::None)
        return symbol;
    if (database_ != nullptr) {
        if (const UnitTemplate* found = database_->find(item.level, item.referenceNumber)) {
            const UnitSymbol byTemplate = byText(found->name, SymbolSource::Template);
            // A headquarters mark from either name counts, even when the template gives no entity.
            symbol.headquarters = symbol.headquarters || byTemplate.headquarters;
            if (byTemplate.source != SymbolSource::None) {
                const bool headquarters = symbol.headquarters;
                symbol = byTemplate;
                symbol.headquarters = headquarters;
                return symbol;
            }
        }
    }
    // The arm of the first organization above that has one.
    UnitSymbol above;
    // A given superior is used as it is, even with source None; the parents are then not searched.
    if (superior != nullptr) {
        above = *superior;
    } else {
        const CreatedUnit* up = item.parent();
        // At most 64 ancestors are tried, nearest first; each by its name, then by its template.
        for (int step = 0; up != nullptr && step < kMaxSuperiorSteps; ++step, up = up->parent()) {
            above = byText(std::string_view(up->name), SymbolSource::Name);
            if (above.source == SymbolSource::None && database_ != nullptr) {
                if (const UnitTemplate* found = database_->find(up->level, up->referenceNumber))
                    above = byText(found->name, SymbolSource::Template);
            }
            if (above.source != SymbolSource::None)
                break;
        }
    }
    // Only the arm is inherited: the superior's headquarters flag is not copied.
    if (above.source != SymbolSource::None) {
        symbol.entity = above.entity;
        symbol.rule = above.rule;
        symbol.source = SymbolSource::Superior;
    }
    return symbol;
}

std::string entityName(std::uint32_t entity)
{
    for (const NamedEntity& named : kEntityNames) {
        if (named.entity == entity)
            return named.name;
    }
    std::string digits = std::to_string(entity);
    // Unnamed entities are padded to six digits, so 1100 gives "001100"; a longer number is
    // written whole.
    return std::string(6 - std::min<std::size_t>(6, digits.size()), '0') + digits;
}

} // namespace kestrel::chart
