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
#include <utility>
#include <vector>

namespace kestrel {

class ErrorLog;
class TextFile;

class TemplateDatabase {
public:
    // Holds a template: a loaded one lives in the database's arena, so only
    // its destructor runs (the arena frees the memory with everything else);
    // one added by hand is deleted.
    struct TemplateDisposal {
        bool inArena = false;
        void operator()(UnitTemplate* unitTemplate) const noexcept
        {
            if (inArena)
                std::destroy_at(unitTemplate);
            else
                delete unitTemplate;
        }
    };
    using TemplatePtr = std::unique_ptr<UnitTemplate, TemplateDisposal>;
    using Templates = std::vector<TemplatePtr>;

    // What loading takes at most, so that a folder costs what its templates
    // are worth: real game data has a few hundred templates in a file and a
    // few thousand in all, the loading benchmark's folder 1,000 in a file and
    // 100,050 in all. A folder beyond these stops loading with a fatal error
    // that names the file and line, as a broken record does; without them a
    // file of 10 MB of empty lines would make ten million platoons.
    struct Limits {
        std::size_t perFile = 100'000;
        std::size_t total = 1'000'000;
    };
    // Smaller limits, for tests.
    void setLimits(Limits limits) { limits_ = limits; }

    TemplateDatabase() = default;
    TemplateDatabase(const TemplateDatabase&) = delete;
    TemplateDatabase& operator=(const TemplateDatabase&) = delete;

    // The text with which the platoon files are unscrambled.
    void setKeyText(std::string keyText) { keyText_ = std::move(keyText); }
    const std::string& keyText() const { return keyText_; }

    // Loads the template files of the folder: the platoon files, then the
    // organization files from company to army. Stops at the first record that
    // cannot be read and returns its message; what was loaded before stays.
    // The log's entries of the load end with it (ErrorLog::finish).
    std::optional<std::string> load(const std::filesystem::path& folder, ErrorLog& log);

    // Forgets every template and what was kept for them, so that a load
    // starts anew; the limits and the key text stay.
    void clear();

    // The first template in load order with the level and reference number.
    const UnitTemplate* find(UnitLevel level, std::uint32_t referenceNumber) const;
    // What the index keeps of the first template of a level and reference
    // number: the template and its date range, so that the record reader can
    // check an alternative's dates without a visit to the template itself. The
    // dates are kept as bytes when all four fit, which they do in any game
    // data; otherwise they are read from the template. 16 bytes, so that the
    // index of a hundred thousand templates stays within a few megabytes.
    class IndexedTemplate {
    public:
        IndexedTemplate() = default;
        explicit IndexedTemplate(const UnitTemplate& t);

        const UnitTemplate* unitTemplate = nullptr;
        // The reference number.
        std::uint32_t key = 0;

        bool empty() const { return unitTemplate == nullptr; }
        MonthYear startDate() const
        {
            return dates_[0] == kUnpacked ? unitTemplate->startDate : MonthYear{dates_[0], dates_[1]};
        }
        MonthYear endDate() const
        {
            return dates_[0] == kUnpacked ? unitTemplate->endDate : MonthYear{dates_[2], dates_[3]};
        }

    private:
        static constexpr std::uint8_t kUnpacked = 0xFF;
        // Start month, start year, end month, end year; kUnpacked first when
        // one of them does not fit a byte below kUnpacked.
        std::array<std::uint8_t, 4> dates_{kUnpacked, 0, 0, 0};
    };
    // find, with the template's date range; null when there is none.
    const IndexedTemplate* findIndexed(UnitLevel level, std::uint32_t referenceNumber) const
    {
        return validLevel(level) ? firstByLevel_[static_cast<std::size_t>(level)].find(referenceNumber) : nullptr;
    }
    // Starts loading what find(level, referenceNumber) will read, so that
    // several lookups can wait for memory at the same time.
    void prefetch(UnitLevel level, std::uint32_t referenceNumber) const
    {
        if (validLevel(level))
            firstByLevel_[static_cast<std::size_t>(level)].prefetchKey(referenceNumber);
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
    // Reads each file of the level into `file`.
    std::optional<std::string> loadLevel(const std::filesystem::path& folder, UnitLevel level, ErrorLog& log,
                                         TextFile& file);
    // The fatal message when one more template would pass a limit, with
    // `inFile` templates loaded from the file so far.
    std::optional<std::string> tooManyTemplates(std::size_t inFile) const;
    std::optional<std::string> loadPlatoonFile(TextFile& file, const std::string& fileName, ErrorLog& log);
    std::optional<std::string> loadOrgFile(TextFile& file, const std::string& fileName, UnitLevel level, ErrorLog& log);

    static bool validLevel(UnitLevel level) { return level >= 0 && level < kLevelCount; }
    // A new template in the arena: one allocation per block of templates
    // rather than one per template.
    template <class T, class... Args>
    std::unique_ptr<T, TemplateDisposal> makeTemplate(Args&&... args)
    {
        return std::unique_ptr<T, TemplateDisposal>(arena_.make<T>(std::forward<Args>(args)...),
                                                    TemplateDisposal{true});
    }
    // Appends the template; `earlierCount`, if given, receives how many
    // templates of its reference number, of any level, came before it.
    const UnitTemplate* addTemplate(TemplatePtr unitTemplate, std::uint32_t* earlierCount = nullptr);

    // A reference number and how many templates of any level carry it.
    struct Count {
        std::uint32_t key = 0;
        std::uint32_t count = 0;

        bool empty() const { return count == 0; }
    };

    // Declared before the templates, so that it goes after them.
    TemplateArena arena_;
    Templates templates_;
    // First template per level and reference number, one table per level, so
    // that lookups and the duplicate check do not walk the whole list; the
    // record reader's lookups go to a nation's numbers, which lie close
    // together, so neighbouring numbers share neighbouring slots.
    using LevelIndex = FlatIndex<IndexedTemplate, 4>;
    std::array<LevelIndex, kLevelCount> firstByLevel_;
    // How many templates of any level carry each reference number; asked and
    // filled in a file's order, so by close-together numbers too.
    FlatIndex<Count, 4> countByReference_;
    std::array<bool, 100> nations_{};
    std::string keyText_;
    Limits limits_;
};

// "platoon05.obx", "company05.oob" ... for a level and nation number; the
// generic file names ("platoon.obx", "army.oob") for a negative number.
std::string templateFileName(UnitLevel level, int number);

} // namespace kestrel
