// Every platoon and organization template of all nations, in load order.
#pragma once

#include "templates/FlatIndex.h"
#include "templates/TemplateArena.h"
#include "templates/UnitTemplate.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

class ErrorLog;
class TextFile;

class TemplateDatabase {
public:
    using Templates = std::vector<std::unique_ptr<UnitTemplate>>;

    TemplateDatabase() = default;
    TemplateDatabase(const TemplateDatabase&) = delete;
    TemplateDatabase& operator=(const TemplateDatabase&) = delete;

    // The text with which the platoon files are unscrambled.
    void setKeyText(std::string keyText) { keyText_ = std::move(keyText); }
    const std::string& keyText() const { return keyText_; }

    // Loads the template files of the folder: the platoon files, then the
    // organization files from company to army. Stops at the first record that
    // cannot be read and returns its message; what was loaded before stays.
    std::optional<std::string> load(const std::filesystem::path& folder, ErrorLog& log);

    // The first template in load order with the level and reference number.
    const UnitTemplate* find(UnitLevel level, std::uint32_t referenceNumber) const;
    // What the index keeps of the first template of a level and reference
    // number: the template and its date range, so that the record reader can
    // check an alternative's dates without a visit to the template itself.
    struct IndexedTemplate {
        const UnitTemplate* unitTemplate = nullptr;
        MonthYear startDate;
        MonthYear endDate;

        friend bool operator==(const IndexedTemplate&, const IndexedTemplate&) = default;
    };
    // find, with the template's date range; null when there is none.
    const IndexedTemplate* findIndexed(UnitLevel level, std::uint32_t referenceNumber) const
    {
        return firstByKey_.find(key(level, referenceNumber));
    }
    // Starts loading what find(level, referenceNumber) will read, so that
    // several lookups can wait for memory at the same time.
    void prefetch(UnitLevel level, std::uint32_t referenceNumber) const
    {
        firstByKey_.prefetchKey(key(level, referenceNumber));
    }
    // True when any template belongs to the nation.
    bool hasNation(NationId nation) const;

    // Appends a template as loading does, without the duplicate check.
    const UnitTemplate* add(std::unique_ptr<UnitTemplate> unitTemplate);

    // Where the organization templates' entries, alternatives and labels are
    // kept; they live as long as the database.
    TemplateArena& arena() { return arena_; }

    const Templates& templates() const { return templates_; }
    Templates::const_iterator begin() const { return templates_.begin(); }
    Templates::const_iterator end() const { return templates_.end(); }
    std::size_t size() const { return templates_.size(); }

private:
    std::optional<std::string> loadLevel(const std::filesystem::path& folder, UnitLevel level, ErrorLog& log);
    std::optional<std::string> loadPlatoonFile(TextFile& file, const std::string& fileName);
    std::optional<std::string> loadOrgFile(TextFile& file, const std::string& fileName, UnitLevel level, ErrorLog& log);

    static std::uint64_t key(UnitLevel level, std::uint32_t referenceNumber)
    {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(level)) << 32) | referenceNumber;
    }

    // Declared before the templates, so that it goes after them.
    TemplateArena arena_;
    Templates templates_;
    // First template per level and reference number, so that lookups and the
    // duplicate check do not walk the whole list.
    FlatIndex<IndexedTemplate> firstByKey_;
    // How many templates of any level carry each reference number.
    FlatIndex<int> countByReference_;
    std::array<bool, 100> nations_{};
    std::string keyText_;
};

// "platoon05.obx", "company05.oob" ... for a level and nation number; the
// generic file names ("platoon.obx", "army.oob") for a negative number.
std::string templateFileName(UnitLevel level, int number);

} // namespace kestrel
