/*
 * Asks the chart export questions with Qt's standard dialogs, each modal over the owner and
 * answering nothing, or false, when cancelled.
 */
#include "ui/chart/ExportQuestions.h"

#include <QInputDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace kestrel::ui {

std::optional<int> QtExportQuestions::askPngScale(QWidget* owner)
{
    bool ok = false;
    // Starts at 100 percent and moves in steps of 25 between 50 and 400.
    const int scale = QInputDialog::getInt(owner, QStringLiteral("Chart as PNG"), QStringLiteral("Scale (%):"), 100, 50,
                                           400, 25, &ok);
    return ok ? std::optional<int>(scale) : std::nullopt;
}

std::optional<PdfPages> QtExportQuestions::askPdfPages(QWidget* owner)
{
    const QStringList choices{QStringLiteral("One page of the chart's size"),
                              QStringLiteral("Full size, split over A4 pages")};
    bool ok = false;
    const QString chosen = QInputDialog::getItem(owner, QStringLiteral("Chart as PDF"), QStringLiteral("Pages:"),
                                                 choices, 0, false, &ok);
    if (!ok)
        return std::nullopt;
    // Decided by comparing the chosen text with the first choice; the list cannot be edited, so
    // the answer is one of the two.
    return chosen == choices.front() ? PdfPages::OnePage : PdfPages::A4Pages;
}

bool QtExportQuestions::askPrinter(QWidget* owner, QPrinter& printer)
{
    QPrintDialog dialog(&printer, owner);
    dialog.setWindowTitle(QStringLiteral("Print Chart"));
    // The dialog writes the chosen settings into the printer passed in.
    return dialog.exec() == QDialog::Accepted;
}

} // namespace kestrel::ui
