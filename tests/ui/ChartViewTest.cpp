/*
 * Drives the chart view of a real, shown EditorFrame set up by test::EditorTest. Each test loads
 * an organization file, selects items through Navigation or the CreatedTree, and reads back the
 * ChartCanvas layout, scale and selection. ScriptedQuestions answers the export dialogs with
 * values set beforehand, and the platform supplies file names and records messages, so PNG, PDF,
 * SVG and CSV exports run without user input. The tests cover selection shared between tree and
 * chart, folding and zoom, relayout after deletion, export output, and a generated division that
 * checks folding depth, readable fitting and multi-page PDF.
 */
#include "ui/CreatedTree.h"
#include "ui/CreatedTreeModel.h"
#include "ui/Navigation.h"
#include "ui/chart/ChartCanvas.h"
#include "ui/chart/ChartDock.h"
#include "ui/chart/ChartExports.h"
#include "ui/chart/ChartPages.h"
#include "ui/chart/ExportQuestions.h"

#include "support/EditorTestSupport.h"

#include "model/CreatedList.h"
#include "model/CreatedOrg.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWheelEvent>

#include <fstream>
#include <sstream>

namespace kestrel::ui {
namespace {

class ScriptedQuestions : public ExportQuestions {
public:
    // Each answer is returned exactly as the test set it and is empty until set; askPrinter always
    // returns false.
    std::optional<int> pngScale;
    std::optional<PdfPages> pdfPages;

    std::optional<int> askPngScale(QWidget*) override { return pngScale; }
    std::optional<PdfPages> askPdfPages(QWidget*) override { return pdfPages; }
    bool askPrinter(QWidget*, QPrinter&) override { return false; }
};

// The saved document (a company of two platoons, then a platoon) in a shown
// editor with the chart view open.
class ChartViewTest : public test::EditorTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first, which gives files and platform their state before the saved
        // document is written and opened.
        EditorTest::SetUp();
        files.write("saved.org", test::kSavedOrg);
        frame = makeFrame(file("saved.org"));
        frame->openStartupFile();
        frame->resize(1000, 800);
        frame->show();
        dock().show();
        // The questions must be installed before any export action fires, or the scripted answers
        // are not used.
        frame->chartExports().setQuestions(questions);
        // Clicks and viewport geometry depend on a window that is really exposed, so the test
        // stops if it never is.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }

    ChartDock& dock() const { return frame->chartDock(); }
    ChartCanvas& canvas() const { return dock().canvas(); }
    CreatedTree& tree() const { return frame->createdTree(); }
    CreatedUnit& company() const { return *frame->document().items()[0]; }
    // Takes the company's n-th child; asOrg is dereferenced directly because the first item of the
    // saved document is an organization.
    CreatedUnit& platoon(std::size_t n) const { return *company().asOrg()->children()[n]; }
    std::string currentName() const { return tree().currentIndex().data().toString().toStdString(); }

    void select(const CreatedUnit& item) const { frame->navigation().showCreatedItem(item); }
    // Maps the item's box from chart coordinates into the viewport and takes its centre, the point
    // that the mouse clicks aim at.
    QPoint centreOf(const CreatedUnit& item) const
    {
        return canvas().viewportRect(canvas().boxOf(&item)).center().toPoint();
    }

    std::unique_ptr<EditorFrame> frame;
    ScriptedQuestions questions;
};

TEST_F(ChartViewTest, SelectionFollowsTheTreeAndTheChart)
{
    // A platoon shows its company's chart with the platoon's box highlighted.
    select(platoon(1));
    EXPECT_EQ(canvas().root(), &company());
    EXPECT_EQ(canvas().chartLayout().boxes.size(), 3U);
    EXPECT_EQ(canvas().selectedItem(), &platoon(1));
    // The whole highlighted box must lie inside the viewport, so selecting an item scrolls the
    // chart to it.
    EXPECT_TRUE(QRectF(canvas().viewport()->rect()).contains(canvas().viewportRect(canvas().boxOf(&platoon(1)))));

    // A click on a box selects its item in the tree; the chart stays.
    QTest::mouseClick(canvas().viewport(), Qt::LeftButton, {}, centreOf(platoon(0)));
    EXPECT_EQ(currentName(), "1st Platoon");
    EXPECT_EQ(canvas().root(), &company());
    EXPECT_EQ(canvas().selectedItem(), &platoon(0));

    // A top-level platoon has a chart of its own; the tree's root none.
    select(*frame->document().items()[1]);
    EXPECT_EQ(canvas().root(), &*frame->document().items()[1]);
    tree().setCurrentIndex(tree().treeModel().rootIndex());
    EXPECT_EQ(canvas().root(), nullptr);
}

TEST_F(ChartViewTest, FoldingHidesASubtreeAndZoomChangesTheScale)
{
    select(company());
    // A double-click on a box folds its subtree, leaving only the company box, marked as hiding
    // children; a second double-click brings back all three boxes.
    QTest::mouseDClick(canvas().viewport(), Qt::LeftButton, {}, centreOf(company()));
    ASSERT_EQ(canvas().chartLayout().boxes.size(), 1U);
    EXPECT_TRUE(canvas().chartLayout().boxes[0].hiddenChildren);
    QTest::mouseDClick(canvas().viewport(), Qt::LeftButton, {}, centreOf(company()));
    EXPECT_EQ(canvas().chartLayout().boxes.size(), 3U);

    const double before = canvas().scale();
    dock().zoomInAction()->trigger();
    EXPECT_DOUBLE_EQ(canvas().scale(), before * ChartCanvas::kZoomStep);
    // An angle delta of -240 is two 120-unit notches backwards with Control held: starting from
    // before times kZoomStep, two divisions by kZoomStep give before / kZoomStep.
    QWheelEvent wheel(QPointF(10, 10), canvas().viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -240),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas().viewport(), &wheel);
    EXPECT_NEAR(canvas().scale(), before / ChartCanvas::kZoomStep, 1e-9);
    dock().fitAction()->trigger();
    EXPECT_DOUBLE_EQ(canvas().scale(), canvas().fitScale());
}

TEST_F(ChartViewTest, AChangeOfTheDocumentIsLaidOutAnew)
{
    select(platoon(1));
    tree().treeModel().deleteItem(tree().currentIndex());
    // The layout is rebuilt when flushRelayout runs, so it is called before the boxes are counted;
    // with one platoon deleted, the company and the other platoon leave 2 boxes.
    dock().flushRelayout();
    EXPECT_EQ(canvas().chartLayout().boxes.size(), 2U);
    // The deleted company takes its chart with it.
    const CreatedUnit* deleted = &company();
    select(*deleted);
    tree().treeModel().deleteItem(tree().currentIndex());
    dock().flushRelayout();
    EXPECT_NE(canvas().root(), deleted);
}

TEST_F(ChartViewTest, PngAndPdfOfTheShownChart)
{
    select(company());
    const chart::Rect bounds = canvas().chartLayout().bounds;
    // A scale of 200 doubles the chart bounds: a chart 300 units wide gives an image about 600
    // pixels wide, allowing 2 pixels for rounding.
    questions.pngScale = 200;
    // The queued file name stands in for the save dialog's answer.
    platform.files.emplace_back(file("chart.png"));
    frame->chartExports().pngAction()->trigger();
    const QImage image(QString::fromStdString(file("chart.png")));
    ASSERT_FALSE(image.isNull());
    EXPECT_NEAR(image.width(), 2 * bounds.width, 2);
    EXPECT_NEAR(image.height(), 2 * bounds.height, 2);

    // Each page mode writes the same file again, and each must begin with the PDF signature.
    for (const PdfPages pages : {PdfPages::OnePage, PdfPages::A4Pages}) {
        questions.pdfPages = pages;
        platform.files.emplace_back(file("chart.pdf"));
        frame->chartExports().pdfAction()->trigger();
        std::ifstream in(file("chart.pdf"), std::ios::binary);
        std::string head(5, '\0');
        in.read(head.data(), 5);
        EXPECT_EQ(head, "%PDF-");
    }
    // No export here may show a message.
    EXPECT_TRUE(platform.messages.empty());
}

// A division of three brigades of three battalions of three companies of
// three platoons, as an organization file.
std::string divisionFile()
{
    struct Level {
        const char* record;
        int children;
    };
    // Five levels, from the top down to the leaf; each has three children except the last. The
    // record strings are written into the file exactly as they appear.
    const Level levels[] = {{"D2250001", 3}, {"G2240001", 3}, {"B2220001", 3}, {"C2210001", 3}, {"P22101", 0}};
    std::string body;
    int serial = 0;
    // The lambda takes itself as a parameter so that it can recurse. Each unit line is indented
    // four blanks per level and holds the record, a serial, 6 and a name; every organization ends
    // with End indented one level deeper than its own line.
    auto add = [&](auto& self, int level, int indent) -> void {
        body += std::string(static_cast<std::size_t>(4 * indent), ' ') + levels[level].record + ' '
                + std::to_string(serial) + " 6 Unit " + std::to_string(serial) + '\n';
        ++serial;
        if (levels[level].children == 0)
            return;
        for (int i = 0; i < levels[level].children; ++i)
            self(self, level + 1, indent + 1);
        body += std::string(static_cast<std::size_t>(4 * (indent + 1)), ' ') + "End\n";
    };
    add(add, 0, 0);
    // The file starts with 1, then the unit count, which is 121 here (1+3+9+27+81), then 6 48,
    // then the body.
    return "1\n" + std::to_string(serial) + "\n6 48\n" + body;
}

TEST_F(ChartViewTest, ALargeChartOpensTwoEchelonsDeepFitsReadablyAndPrintsOverPages)
{
    files.write("division.org", divisionFile());
    frame = makeFrame(file("division.org"));
    frame->openStartupFile();
    frame->resize(1000, 800);
    frame->show();
    dock().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    const CreatedUnit& division = *frame->document().items()[0];
    select(division);
    // The division, its brigades and their battalions, whose companies wait
    // folded.
    const auto& boxes = canvas().chartLayout().boxes;
    ASSERT_EQ(boxes.size(), 1U + 3 + 9);
    // The last box is a battalion at depth 2, folded.
    EXPECT_TRUE(boxes.back().hiddenChildren);
    EXPECT_EQ(boxes.back().depth, 2);

    // Everything unfolded is too wide to read at Fit: Fit folds echelons
    // until the text is readable again.
    for (const auto& brigade : division.asOrg()->children()) {
        for (const auto& battalion : brigade->asOrg()->children()) {
            // Unfolding every battalion and company shows all 121 boxes.
            canvas().setFolded(*battalion, false);
            for (const auto& company : battalion->asOrg()->children())
                canvas().setFolded(*company, false);
        }
    }
    ASSERT_EQ(boxes.size(), 121U);
    // A fitScale below 0.3 means the whole unfolded chart would be too small to read at Fit.
    ASSERT_LT(canvas().fitScale(), 0.3);
    // Fit folds echelons until the scale is at least 0.3, and then uses exactly the new fitScale.
    dock().fitAction()->trigger();
    EXPECT_LT(boxes.size(), 121U);
    EXPECT_GE(canvas().scale(), 0.3);
    EXPECT_DOUBLE_EQ(canvas().scale(), canvas().fitScale());

    // Over A4 pages the whole division takes several pages at full size.
    const chart::ChartOptions options;
    // The PDF comes from a layout made directly with default ChartOptions rather than from the
    // canvas.
    const QByteArray pdf = chartPdf(chart::layoutChart(division, options), options, PdfPages::A4Pages);
    const std::string text(pdf.constData(), static_cast<std::size_t>(pdf.size()));
    std::size_t pages = 0;
    // Counts objects of type /Page. /Type /Pages starts with the same 11 characters and is skipped
    // by comparing 12.
    for (std::size_t at = text.find("/Type /Page"); at != std::string::npos; at = text.find("/Type /Page", at + 1))
        pages += text.compare(at, 12, "/Type /Pages") == 0 ? 0 : 1;
    EXPECT_GT(pages, 1U);
}

TEST_F(ChartViewTest, ExportsSayWhatTheyCover)
{
    // No chart: a message, no file dialog.
    tree().setCurrentIndex(tree().treeModel().rootIndex());
    frame->chartExports().svgAction()->trigger();
    ASSERT_EQ(platform.messages.size(), 1U);
    EXPECT_TRUE(platform.fileDialogs.empty());

    // No selection: the listing covers the whole document.
    platform.files.emplace_back(file("all.csv"));
    frame->chartExports().csvAction()->trigger();
    std::istringstream rows(files.read("all.csv"));
    int count = 0;
    for (std::string row; std::getline(rows, row);)
        ++count;
    EXPECT_EQ(count, 5); // the header and four items

    // A file that cannot be written gets a message.
    select(company());
    // The folder named missing is never created, so the file cannot be opened and the export
    // reports an error with kErrorTitle as its title.
    platform.files.emplace_back((files / "missing" / "chart.svg").string());
    frame->chartExports().svgAction()->trigger();
    ASSERT_EQ(platform.messages.size(), 2U);
    EXPECT_EQ(platform.messages.back().title, ChartExports::kErrorTitle);
}

} // namespace
} // namespace kestrel::ui
