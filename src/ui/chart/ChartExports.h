// File > Export and File > Print Chart: the chart shown in the chart view as
// SVG, PNG or PDF, or on the printer; the order of battle of the selected
// item (of the whole document when nothing is selected) as a text listing,
// CSV or JSON. Files are saved all or nothing; every failure gets a message.
#pragma once

#include "chart/ChartExport.h"
#include "chart/ChartLayout.h"

#include <QList>
#include <QObject>

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QMenu;
class QWidget;

namespace kestrel {
class CreatedList;
} // namespace kestrel

namespace kestrel::ui {

class ChartDock;
class CreatedTree;
class ExportQuestions;
class Platform;

class ChartExports : public QObject {
    Q_OBJECT

public:
    static constexpr const char* kErrorTitle = "Export Error";

    ChartExports(QWidget* window, Platform& platform, CreatedTree& createdTree, const CreatedList& document,
                 ChartDock& chartDock);
    ~ChartExports() override;

    QAction* svgAction() const { return svg_; }
    QAction* pngAction() const { return png_; }
    QAction* pdfAction() const { return pdf_; }
    QAction* textAction() const { return text_; }
    QAction* csvAction() const { return csv_; }
    QAction* jsonAction() const { return json_; }
    QAction* msdlAction() const { return msdl_; }
    QAction* printAction() const { return print_; }

    // The Export submenu and Print Chart, put in the File menu before `before`.
    void fillFileMenu(QMenu& file, QAction* before) const;
    // The chart's own entries, for the chart's context menu.
    QList<QAction*> chartActions() const { return {svg_, png_, pdf_, print_}; }

    // The real dialogs unless a test put its own answers in their place.
    void setQuestions(ExportQuestions& questions) { questions_ = &questions; }

    void exportSvg();
    void exportPng();
    void exportPdf();
    void exportText();
    void exportCsv();
    void exportJson();
    void exportMsdl();
    void printChart();

private:
    QAction* makeAction(const char* text, const char* tip, void (ChartExports::*run)());
    // The chart view's chart laid out anew, or a message when it shows none.
    std::optional<chart::ChartLayout> chartToExport();
    // The selected item with its subtree, or the whole document.
    chart::ExportScope listingScope() const;
    std::optional<std::string> chooseFile(const char* filter, const char* extension, const std::string& stem);
    // Saves what `write` writes; false (after a message) when it failed.
    bool save(const std::string& file, const std::function<bool(std::ostream&)>& write);
    void exportListing(const char* filter, const char* extension,
                       const std::function<bool(std::ostream&, const chart::ExportScope&)>& write);
    void showError(const std::string& text, const std::string& details = {});

    QWidget* window_;
    Platform& platform_;
    CreatedTree& createdTree_;
    const CreatedList& document_;
    ChartDock& chartDock_;
    std::unique_ptr<ExportQuestions> ownQuestions_;
    ExportQuestions* questions_;
    QAction* svg_;
    QAction* png_;
    QAction* pdf_;
    QAction* text_;
    QAction* csv_;
    QAction* json_;
    QAction* msdl_;
    QAction* print_;
};

} // namespace kestrel::ui
