// A small set of template files for the Available tree: nations 22 (Israel)
// and 23 (Egypt), platoons of every listing kind, organizations with entries
// and alternatives that drop out at some dates, and the two kinds of
// "Internal Data Error" report.
#pragma once

#include "support/TempDir.h"

#include "templates/RecordReaders.h"

#include <string>

namespace kestrel::test {

// Builds one platoon template line: reference, firstValue and dates go into fixed slots among
// constant fields, and the name comes last.
inline std::string platoonLine(const std::string& reference, int firstValue, const std::string& dates,
                               const std::string& name)
{
    // The dates go in as one string, e.g. "48 6 73 12"; Early Platoon's "48 6 49 12" and Late
    // Platoon's "67 1 73 12" differ only here, and the expected 1948 tree lists Early Platoon but
    // not Late Platoon.
    std::string line = "P " + reference + " " + std::to_string(firstValue)
                       + " 0 0 100 100 100 0 0 0 1 0 0 0 0 0 0 0 w 0 0 0 0 0 0 " + dates + " 0 0 0 " + name;
    // scrambleLine gets the line without its newline, which is appended only afterwards.
    scrambleLine(line);
    return line + "\n";
}

// Writes the template files into the folder.
inline void writeAvailableFixture(const TempDir& dir)
{
    // These are six platoons of nation 22 and one of 23; the expected tree lists Rifle Platoon
    // with [30] and Early Platoon with [40], but Mortar Section without its 5, and it leaves
    // Hidden Platoon out.
    dir.write("platoon.obx", platoonLine("22101", 30, "48 6 73 12", "Rifle Platoon")
                                 + platoonLine("22401", 0, "48 6 73 12", "HQ Section")
                                 + platoonLine("22301", 5, "48 6 73 12", "Mortar Section")
                                 + platoonLine("22501", 7, "48 6 73 12", "Hidden Platoon")
                                 + platoonLine("22102", 40, "48 6 49 12", "Early Platoon")
                                 + platoonLine("22103", 50, "67 1 73 12", "Late Platoon")
                                 + platoonLine("23101", 20, "48 6 73 12", "Egyptian Platoon"));
    // Blank lines separate organizations; each starts with dates, a reference, a number and a
    // name, followed by entries of dates, one or more references (each optionally prefixed by a
    // percentage in parentheses), and a label. Ghost Company's only entry and Bad Company's Z
    // Platoon (22103) begin in 1967, so at June 1948 both show empty and are reported; Late
    // Company is left out, and Late Slot is dropped from 1st Company.
    dir.write("company.oob", "48 6 73 12 C2210001 6 1st Company\n"
                             "48 6 73 12 P22101 A Platoon\n"
                             "48 6 73 12 (60)P22101 (40)P22102 B Platoon\n"
                             "67 1 73 12 P22103 Late Slot\n"
                             "48 6 73 12 P22401 HQ\n"
                             "\n"
                             "48 6 73 12 C2210002 6 Ghost Company\n"
                             "67 1 73 12 P22101 Only Later\n"
                             "\n"
                             "48 6 73 12 C2210004 6 Bad Company\n"
                             "48 6 73 12 P22103 Z Platoon\n"
                             "\n"
                             "67 1 73 12 C2210003 6 Late Company\n"
                             "67 1 73 12 P22103 Late Platoon\n"
                             "\n"
                             "48 6 73 12 C2310001 5 Egyptian Company\n"
                             "48 6 73 12 P23101 Egyptian Platoon\n");
    // G and Y Company are alternatives split 50/50 and 75/25, each listed under its percentage; X
    // Company refers to Late Company, so it shows empty at June 1948. Every appearance reports
    // again, so Ghost Company and Z Platoon each occur twice in kIsraelReports1948, the second
    // time with "(25%) Bad Company".
    dir.write("battalion.oob", "48 6 73 12 B2220001 7 1st Battalion\n"
                               "48 6 73 12 C2210001 A Company\n"
                               "48 6 73 12 (50)C2210002 (50)C2210001 G Company\n"
                               "48 6 73 12 C2210003 X Company\n"
                               "48 6 73 12 (75)C2210001 (25)C2210004 Y Company\n");
}

// The whole tree of the fixture at June 1948, every item expanded, indented
// two blanks per level.
inline constexpr const char* kAvailableFixtureTree1948 = R"(Available Units and Organizations
  Israel
    Platoons
      Rifle Platoon [30]
      HQ Section
      Mortar Section
      Early Platoon [40]
    Companies
      1st Company
        A Platoon
          Rifle Platoon
        B Platoon
          (60%) Rifle Platoon
          (40%) Early Platoon
        HQ
          HQ Section
      Ghost Company
      Bad Company
        Z Platoon
    Battalions
      1st Battalion
        A Company
          1st Company
            A Platoon
              Rifle Platoon
            B Platoon
              (60%) Rifle Platoon
              (40%) Early Platoon
            HQ
              HQ Section
        G Company
          (50%) Ghost Company
          (50%) 1st Company
            A Platoon
              Rifle Platoon
            B Platoon
              (60%) Rifle Platoon
              (40%) Early Platoon
            HQ
              HQ Section
        X Company
        Y Company
          (75%) 1st Company
            A Platoon
              Rifle Platoon
            B Platoon
              (60%) Rifle Platoon
              (40%) Early Platoon
            HQ
              HQ Section
          (25%) Bad Company
            Z Platoon
    Regiments
    Brigades
    Divisions
    Corps
    Armies
  Egypt
    Platoons
      Egyptian Platoon [20]
    Companies
      Egyptian Company
        Egyptian Platoon
          Egyptian Platoon
    Battalions
    Regiments
    Brigades
    Divisions
    Corps
    Armies
)";

// The reports that filling Israel shows at June 1948, in order.
inline constexpr const char* kIsraelReports1948[] = {
    "Missing subunits for: Ghost Company (2210002)",      "Missing subunits for: Z Platoon, Bad Company",
    "Missing subunits for: Ghost Company (2210002)",      "Missing subunits for: X Company, 1st Battalion",
    "Missing subunits for: Z Platoon, (25%) Bad Company",
};

} // namespace kestrel::test
