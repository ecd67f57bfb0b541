// What the chart exports ask before they write: the scale of a PNG image,
// how a PDF is laid on pages, the printer. The editor asks through this
// interface so that tests can answer in the user's place.
#pragma once

#include <optional>

class QPrinter;
class QWidget;

namespace kestrel::ui {

enum class PdfPages {
    OnePage, // the whole chart on one page of its own size
    A4Pages, // the chart at full size, split over A4 pages
};

class ExportQuestions {
public:
    virtual ~ExportQuestions() = default;

    // The scale in percent (50 to 400); nothing on Cancel.
    virtual std::optional<int> askPngScale(QWidget* owner) = 0;
    virtual std::optional<PdfPages> askPdfPages(QWidget* owner) = 0;
    // The print dialog over the printer; false on Cancel.
    virtual bool askPrinter(QWidget* owner, QPrinter& printer) = 0;
};

// The questions as Qt's input and print dialogs.
class QtExportQuestions : public ExportQuestions {
public:
    std::optional<int> askPngScale(QWidget* owner) override;
    std::optional<PdfPages> askPdfPages(QWidget* owner) override;
    bool askPrinter(QWidget* owner, QPrinter& printer) override;
};

} // namespace kestrel::ui
