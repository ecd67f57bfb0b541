// An editor window on the small template fixture, with the scripted platform
// answering in the user's place.
#pragma once

#include "support/AvailableFixture.h"
#include "support/ScriptedPlatform.h"

#include "ui/EditorFrame.h"
#include "ui/EditorSettings.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kestrel::test {

// A document of the fixture's nation 22 saved at June 1967: a company of two
// platoons, then a platoon.
inline constexpr const char* kSavedOrg = "1\r\n"
                                         "4\r\n"
                                         "6 67\r\n"
                                         "C2210001 0 6 1st Company\r\n"
                                         "    P22101 1 6 1st Platoon\r\n"
                                         "    P22401 2 6 HQ\r\n"
                                         "    End\r\n"
                                         "P22101 3 7 Independent Platoon\r\n";

class EditorTest : public ::testing::Test {
protected:
    // Each test starts as on a first run: nothing remembered from the others.
    void SetUp() override
    {
        writeAvailableFixture(data);
        QSettings(QString::fromLatin1(ui::EditorSettings::kOrganization),
                  QString::fromLatin1(ui::EditorSettings::kApplication))
            .clear();
    }

    std::unique_ptr<ui::EditorFrame> makeFrame(const std::string& startupFileName = {})
    {
        return std::make_unique<ui::EditorFrame>(platform, startupFileName, data.path());
    }

    // A path in the scratch folder for organization files.
    std::string file(const std::string& name) const { return (files / name).string(); }

    TempDir data;
    TempDir files;
    ScriptedPlatform platform;
};

} // namespace kestrel::test
