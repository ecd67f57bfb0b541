/*
 * Tests cutting a laid-out chart into fixed-size pages and writing it as PDF. A generated division
 * too wide for one page is cut, and the pages are checked for size, reading order, the overlap
 * between neighbours and listing exactly the boxes each area touches. The PDF test checks the
 * cross-reference table, the page count and media size for one-page and A4 paging, and the page
 * marks drawn on the pages.
 */
#include "support/ChartTestSupport.h"

#include "chart/ChartExport.h"
#include "chart/ChartPaging.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

namespace kestrel::chart {
namespace {

// A division of three brigades, each of three battalions of three companies
// of three platoons: 160 items.
std::unique_ptr<CreatedUnit> division()
{
    // Builds the tree from a stack of open organizations. Level 5 is followed by level 4 and each
    // other level by the next one down, with three children apiece, ending at level 0.
    auto top = CreatedUnit::create(5, nullptr);
    top->referenceNumber = test::chartReference(5, false);
    top->setName("443rd Armoured Division");
    // open holds organizations still to be filled; level-0 children are never pushed, so the loop
    // ends once the lowest level is built.
    std::vector<CreatedUnit*> open{top.get()};
    while (!open.empty()) {
        CreatedUnit* org = open.back();
        open.pop_back();
        const UnitLevel level = org->level == 5 ? 4 : org->level - 1;
        for (int i = 0; i < 3; ++i) {
            auto child = CreatedUnit::create(level, org->asOrg());
            child->referenceNumber = test::chartReference(level, false);
            child->setName("Unit " + std::to_string(i + 1));
            CreatedUnit& added = org->asOrg()->appendChild(std::move(child));
            if (level > 0)
                open.push_back(&added);
        }
    }
    return top;
}

TEST(ChartPagingTest, PagesCoverEveryBoxInReadingOrderAndLeaveOutEmptyOnes)
{
    const auto root = division();
    const ChartLayout layout = layoutChart(*root, {});
    const double width = 1000;
    const double height = 700;
    // More than two page widths wide, so the cut yields several pages in a row.
    ASSERT_GT(layout.bounds.width, 2 * width);
    const std::vector<ChartPage> pages = cutIntoPages(layout, width, height);
    ASSERT_GT(pages.size(), 2U);

    // Collects every box index listed on any page, to prove that each box appears somewhere.
    std::set<std::int32_t> seen;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const ChartPage& page = pages[p];
        EXPECT_EQ(page.area.width, width);
        EXPECT_EQ(page.area.height, height);
        // A page with neither boxes nor connectors must have been left out.
        EXPECT_FALSE(page.boxes.empty() && page.connectors.empty()) << p;
        if (p > 0) {
            const Rect& before = pages[p - 1].area;
            // Reading order: rows by their top edge, then left to right within a row.
            EXPECT_TRUE(before.y < page.area.y || (before.y == page.area.y && before.x < page.area.x)) << p;
        }
        for (const std::int32_t box : page.boxes) {
            // Every listed box really lies on its page.
            EXPECT_TRUE(page.area.intersects(layout.boxes[static_cast<std::size_t>(box)].frame));
            seen.insert(box);
        }
    }
    EXPECT_EQ(seen.size(), layout.boxes.size());
    // Neighbours in a row overlap, and every box that a page's area touches
    // is listed on it.
    EXPECT_NEAR(pages[1].area.x - pages[0].area.x, width - kPageOverlap, 1e-9);
    for (const ChartPage& page : pages) {
        // A count of touching boxes equal to the list's length, together with the check above that
        // each listed box touches, ties each page's list to the boxes its area touches.
        std::size_t touching = 0;
        for (const ChartBox& box : layout.boxes)
            touching += page.area.intersects(box.frame) ? 1 : 0;
        EXPECT_EQ(touching, page.boxes.size());
    }

    // A chart that fits is one page, without a mark.
    EXPECT_EQ(cutIntoPages(layout, layout.bounds.width, layout.bounds.height).size(), 1U);
    // pageMark gives no mark for a single page; otherwise it gives a one-based n/total from the
    // zero-based index.
    EXPECT_EQ(pageMark(0, 1), "");
    EXPECT_EQ(pageMark(1, 6), "2/6");
}

// The PDF's cross-reference table points at each of its objects.
void expectSoundPdf(const std::string& pdf)
{
    // rfind from position 0 matches only a header at the very start.
    ASSERT_EQ(pdf.rfind("%PDF-1.4\n", 0), 0U);
    // The last startxref is followed by the byte offset of the xref table; 10 skips the keyword
    // and its newline.
    const std::size_t start = pdf.rfind("startxref\n");
    ASSERT_NE(start, std::string::npos);
    const std::size_t xref = std::stoul(pdf.substr(start + 10));
    ASSERT_EQ(pdf.compare(xref, 5, "xref\n"), 0);
    // After the xref keyword come the first object number and the entry count, then one triple per
    // entry: offset, generation, and n for an object in use.
    std::istringstream table(pdf.substr(xref + 5));
    std::size_t first = 0;
    std::size_t count = 0;
    table >> first >> count;
    std::string offset;
    std::string generation;
    std::string use;
    for (std::size_t n = 0; n < count; ++n) {
        table >> offset >> generation >> use;
        // Entries not marked n are skipped. Each entry in use must point at exactly n 0 obj, with
        // n counted from 0 rather than from first.
        if (use != "n")
            continue;
        const std::string object = std::to_string(n) + " 0 obj";
        EXPECT_EQ(pdf.compare(std::stoul(offset), object.size(), object), 0) << n;
    }
}

TEST(ChartPagingTest, PdfOverA4PagesSplitsALargeChartAndMarksItsPages)
{
    const auto root = division();
    const ChartLayout layout = layoutChart(*root, {});
    for (const PdfPaging paging : {PdfPaging::OnePage, PdfPaging::A4}) {
        std::ostringstream out;
        ASSERT_TRUE(writePdf(out, layout, {}, paging));
        const std::string pdf = out.str();
        expectSoundPdf(pdf);
        // The count in the page tree is the number of pages in the document.
        const std::regex count("/Type /Pages /Count ([0-9]+)");
        std::smatch found;
        ASSERT_TRUE(std::regex_search(pdf, found, count));
        const int pages = std::stoi(found[1]);
        // Every page's size in points: the chart's own at 72/96 for one
        // page, landscape A4 for a chart wider than high.
        const std::regex mediaBox(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+) ?\])");
        // Only the first MediaBox in the file is checked.
        ASSERT_TRUE(std::regex_search(pdf, found, mediaBox));
        ASSERT_GT(layout.bounds.width, layout.bounds.height) << "the test wants a wide chart";
        // One page is the chart's bounds at 0.75 points per unit; A4 landscape is 841.89 by 595.28
        // points.
        const double width = paging == PdfPaging::OnePage ? layout.bounds.width * 0.75 : 841.89;
        const double height = paging == PdfPaging::OnePage ? layout.bounds.height * 0.75 : 595.28;
        EXPECT_NEAR(std::stod(found[1]), width, 0.01);
        EXPECT_NEAR(std::stod(found[2]), height, 0.01);
        if (paging == PdfPaging::OnePage) {
            EXPECT_EQ(pages, 1);
            // A single page carries no page mark.
            EXPECT_EQ(pdf.find("(1/"), std::string::npos);
            continue;
        }
        // A4 pages must match cutting the layout at the printable area: A4 less 56.7 points on
        // each axis, turned back into chart units by dividing by 0.75 (for the width, (841.89 -
        // 56.7) / 0.75 is about 1046.9).
        EXPECT_EQ(static_cast<std::size_t>(pages),
                  cutIntoPages(layout, (841.89 - 56.7) / 0.75, (595.28 - 56.7) / 0.75).size());
        EXPECT_GT(pages, 1);
        // The first and the last page each show their mark as a PDF text string drawn with Tj.
        EXPECT_NE(pdf.find("(1/" + std::to_string(pages) + ") Tj"), std::string::npos);
        EXPECT_NE(pdf.find("(" + std::to_string(pages) + "/" + std::to_string(pages) + ") Tj"), std::string::npos);
        // Full size: chart units to points at 72/96.
        EXPECT_NE(pdf.find("q 0.75 0 0 -0.75 "), std::string::npos);
    }
}

} // namespace
} // namespace kestrel::chart
