// Arm-of-service symbols: a table of rules that map words of a unit's name to
// the land-unit entity of its symbol code, and the placing of each item by
// its own name, its template's name or the organization that holds it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kestrel {
class CreatedUnit;
class TemplateDatabase;
} // namespace kestrel

namespace kestrel::chart {

// The file name of a rules table, in the game folder and the user's
// configuration folder; the shipped table has the same name.
inline constexpr const char* kSymbolRulesFileName = "unit-symbols.txt";

// Where a symbol came from.
enum class SymbolSource : std::uint8_t {
    None,     // no rule placed the unit: an empty frame
    Name,     // a rule matched the unit's own name
    Template, // a rule matched its template's name
    Superior, // it has the arm of the organization that holds it
};

// What a unit's symbol shows inside its frame.
struct UnitSymbol {
    // Digits 11 to 16 of the symbol code (121100 infantry, ...); 0 for none.
    std::uint32_t entity = 0;
    // The rule that gave the entity (an index into SymbolRules::rules), -1
    // for none.
    std::int16_t rule = -1;
    SymbolSource source = SymbolSource::None;
    // The headquarters amplifier (digit 8 of the code).
    bool headquarters = false;
};

struct SymbolRule {
    // 0 with `headquarters`: the rule only marks headquarters.
    std::uint32_t entity = 0;
    bool headquarters = false;
    // Its phrases, each as its folded words.
    std::vector<std::vector<std::string>> phrases;
    // "FILE:LINE" of the rule, for the modder.
    std::string origin;
};

class SymbolRules {
public:
    // The table shipped with the program.
    static std::string_view shippedText();

    // Appends the rules of a table's text; the rules appended later are tried
    // after the ones already held. Lines it cannot read are left out and
    // described in `problems` ("ORIGIN:LINE: ...").
    void append(std::string_view text, const std::string& origin, std::vector<std::string>& problems);

    // The first entity rule and the first headquarters rule that match a
    // Latin-1 name; -1 where none does.
    struct Match {
        std::int32_t entityRule = -1;
        std::int32_t headquartersRule = -1;
    };
    Match match(std::string_view latin1) const;

    const std::vector<SymbolRule>& rules() const { return rules_; }
    bool empty() const { return rules_.empty(); }

private:
    struct Entry {
        std::int32_t rule;
        std::int32_t phrase;
    };
    std::vector<SymbolRule> rules_;
    // The phrases by their first word, so that matching a name takes one
    // look-up per word of it.
    std::unordered_map<std::string, std::vector<Entry>> byFirstWord_;
};

// The user's configuration folder: $XDG_CONFIG_HOME/kestrelmoor, else
// $HOME/.config/kestrelmoor (on Windows %APPDATA%\kestrelmoor); empty when
// neither is set.
std::filesystem::path userConfigFolder();

// The rules in force for a game folder: the user's table, then the game
// folder's, then the shipped one (each where it exists; an empty path is
// skipped). Problems of the files are appended to `problems`.
SymbolRules loadSymbolRules(const std::filesystem::path& gameFolder, const std::filesystem::path& configFolder,
                            std::vector<std::string>& problems);

// Places items by the rules: by the item's own name, else its template's
// name (when a database is given and holds it), else as its superior.
class SymbolPlacer {
public:
    SymbolPlacer(const SymbolRules& rules, const TemplateDatabase* database) : rules_(rules), database_(database) {}

    // `superior`: the placement of the organization holding the item, when
    // the caller has it; otherwise it is worked out from the item's parents.
    UnitSymbol place(const CreatedUnit& item, const UnitSymbol* superior = nullptr) const;

private:
    UnitSymbol byText(std::string_view latin1, SymbolSource source) const;

    const SymbolRules& rules_;
    const TemplateDatabase* database_;
};

// The entity's own name for listings ("infantry", "armour", ...); the digits
// for an entity without one.
std::string entityName(std::uint32_t entity);

} // namespace kestrel::chart
