/*
 * Chooses where a game folder's error log goes and prepares that place. errorLogPath normalises
 * the folder, prefers a log inside it when the user may write there and it is not the installed
 * sample, and otherwise builds a name in the state folder from the folder's last name and a hash
 * of its full path. prepareErrorLogFolder then creates the state folder, but only when the chosen
 * path lies directly in it.
 */
#include "templates/ErrorLogPlace.h"

#include "templates/ErrorLog.h"
#include "templates/GameFolder.h"
#include "templates/PortableFile.h"
#include "templates/StateFolder.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <system_error>

namespace kestrel {

namespace fs = std::filesystem;

namespace {

// The folder's full path, with links resolved where they exist, so that
// one folder reached by two names keeps one log.
fs::path fullPath(const fs::path& folder)
{
    std::error_code error;
    fs::path full = fs::weakly_canonical(folder, error);
    // When canonicalisation fails, the path is made absolute and normalised by its text alone, so
    // links are left unresolved.
    if (error)
        full = fs::absolute(folder, error).lexically_normal();
    return full;
}

bool sameFolder(const fs::path& a, const fs::path& b)
{
    std::error_code error;
    // A path that cannot be examined, such as one that does not exist, counts as a different
    // folder.
    return fs::equivalent(a, b, error) && !error;
}

// FNV-1a over the path's bytes: stable from run to run and release to release.
std::uint64_t pathHash(const std::string& text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

} // namespace

ErrorLogPlaces ErrorLogPlaces::ofThisProcess()
{
    ErrorLogPlaces places;
    places.installedSample = installedSampleFolder();
    places.stateFolder = userStateFolder();
    return places;
}

fs::path errorLogPath(const fs::path& gameFolder, const ErrorLogPlaces& places)
{
    const fs::path full = fullPath(gameFolder);
    const bool installed = !places.installedSample.empty() && sameFolder(full, places.installedSample);
    if (!installed && portable::mayWrite(full))
        return full / ErrorLog::kFileName;
    if (places.stateFolder.empty())
        return {};
    // 16 hex digits plus the terminator, giving names like "war-<16 hex digits>-error.log".
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(pathHash(portable::pathText(full))));
    std::string name = portable::pathText(full.filename());
    // A root path has an empty last name, so "root" stands in its place.
    if (name.empty())
        name = "root";
    return places.stateFolder / (name + "-" + hash + "-" + ErrorLog::kFileName);
}

bool prepareErrorLogFolder(const fs::path& logPath, const ErrorLogPlaces& places)
{
    // A log inside the game folder needs no preparation.
    if (places.stateFolder.empty() || logPath.parent_path() != places.stateFolder)
        return true;
    std::error_code error;
    fs::create_directories(places.stateFolder, error);
    if (error)
        return false;
    // Replaces all permission bits, so an existing state folder also loses group and other access.
    // A failure here is not reported; the result depends only on whether the folder exists as a
    // directory.
    fs::permissions(places.stateFolder, fs::perms::owner_all, error);
    return fs::is_directory(places.stateFolder, error);
}

} // namespace kestrel
