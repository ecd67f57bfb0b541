/*
 * Shows template problems in a dock. setProblems keeps the vector and the folder, builds one row
 * per problem and stores the problem's index in each row, so problemOf can map a row back to its
 * problem. The filter box only hides rows, so row numbers keep matching problem indices, which
 * selectProblem relies on. Copy and Open File Location act on the selected rows that are shown. A
 * double click on a row whose problem has a template emits templateChosen.
 */
#include "ui/ProblemsDock.h"

#include "ui/Platform.h"
#include "ui/dialogs/Latin1.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kestrel::ui {

namespace {

// The column order in the list; ColumnCount comes last, so it equals the number of columns.
enum Column { FileColumn, LineColumn, TemplateColumn, TextColumn, ColumnCount };

} // namespace

ProblemsDock::ProblemsDock(Platform& platform, QWidget* parent)
    : QDockWidget(QString::fromLatin1(kTitle), parent),
      platform_(platform),
      filter_(new QLineEdit),
      list_(new QTreeWidget),
      copy_(new QAction(QStringLiteral("&Copy"), this)),
      openLocation_(new QAction(QStringLiteral("&Open File Location"), this))
{
    setObjectName(QStringLiteral("ProblemsDock"));
    // The dock's own toggle action gets a new text and a status tip; the dock's title stays
    // kTitle.
    toggleViewAction()->setText(QStringLiteral("Template &Problems"));
    toggleViewAction()->setStatusTip(QStringLiteral("Show or hide the problems found in the template files"));

    filter_->setObjectName(QStringLiteral("ProblemsFilter"));
    filter_->setPlaceholderText(QStringLiteral("Filter problems"));
    filter_->setClearButtonEnabled(true);
    list_->setObjectName(QStringLiteral("ProblemsList"));
    list_->setColumnCount(ColumnCount);
    list_->setHeaderLabels(
        {QStringLiteral("File"), QStringLiteral("Line"), QStringLiteral("Template"), QStringLiteral("Problem")});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The list's context menu shows its actions in the order they are added below: Open File
    // Location, then Copy.
    list_->setContextMenuPolicy(Qt::ActionsContextMenu);
    list_->header()->setStretchLastSection(true);
    list_->addAction(openLocation_);
    list_->addAction(copy_);
    copy_->setShortcut(QKeySequence::Copy);
    // Ctrl+C copies only while the list has the focus, not while the filter box has it.
    copy_->setShortcutContext(Qt::WidgetShortcut);
    copy_->setStatusTip(QStringLiteral("Copy the selected problems as FILE:LINE: TEXT lines"));
    openLocation_->setStatusTip(QStringLiteral("Open the folder that holds the selected problem's file"));

    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(filter_);
    layout->addWidget(list_, 1);
    setWidget(body);

    connect(filter_, &QLineEdit::textChanged, this, &ProblemsDock::applyFilter);
    connect(copy_, &QAction::triggered, this, &ProblemsDock::copySelected);
    connect(openLocation_, &QAction::triggered, this, &ProblemsDock::openSelectedLocation);
    connect(list_, &QTreeWidget::itemSelectionChanged, this, &ProblemsDock::updateActions);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        const TemplateProblem* problem = problemOf(item);
        if (problem != nullptr && problem->hasTemplate())
            emit templateChosen(problem->level, problem->referenceNumber);
    });
    updateActions();
}

void ProblemsDock::setProblems(std::vector<TemplateProblem> problems, std::filesystem::path folder)
{
    // Replacing problems_ leaves pointers returned by earlier problemOf calls dangling; the old
    // rows are cleared next, before the new rows refer to the new vector.
    problems_ = std::move(problems);
    folder_ = std::move(folder);
    list_->clear();
    const QIcon warning = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    const QIcon error = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<qsizetype>(problems_.size()));
    for (std::size_t i = 0; i < problems_.size(); ++i) {
        const TemplateProblem& problem = problems_[i];
        auto* row = new QTreeWidgetItem;
        row->setText(FileColumn, fileNameToQString(problem.file));
        // Error severity gets the critical icon; any other severity gets the warning icon.
        row->setIcon(FileColumn, problem.severity == TemplateProblem::Severity::Error ? error : warning);
        // A line of 0 or less leaves the Line cell empty.
        if (problem.line > 0)
            row->setText(LineColumn, QString::number(problem.line));
        row->setText(TemplateColumn, QString::fromLatin1(problem.referenceText()));
        row->setText(TextColumn, fromLatin1(problem.text));
        row->setToolTip(TextColumn, row->text(TextColumn));
        // The row's index into problems_, read back by problemOf, so a row finds its problem
        // whichever rows are hidden.
        row->setData(FileColumn, Qt::UserRole, QVariant::fromValue(static_cast<qulonglong>(i)));
        rows.push_back(row);
    }
    list_->addTopLevelItems(rows);
    // The columns before Text fit their contents; Text, the last, stretches.
    for (int column = 0; column < TextColumn; ++column)
        list_->resizeColumnToContents(column);
    // Applies the current filter text to the new rows.
    applyFilter();
    updateActions();
}

void ProblemsDock::applyFilter()
{
    // A trimmed, case-insensitive substring match over all four columns: the filter "  Line "
    // shows a row whose Problem column reads "bad line".
    const QString text = filter_->text().trimmed();
    for (int row = 0; row < list_->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = list_->topLevelItem(row);
        bool shown = text.isEmpty();
        for (int column = 0; column < ColumnCount && !shown; ++column)
            shown = item->text(column).contains(text, Qt::CaseInsensitive);
        item->setHidden(!shown);
    }
}

std::vector<const TemplateProblem*> ProblemsDock::shownProblems() const
{
    std::vector<const TemplateProblem*> shown;
    for (int row = 0; row < list_->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = list_->topLevelItem(row);
        if (!item->isHidden())
            shown.push_back(problemOf(item));
    }
    return shown;
}

void ProblemsDock::selectProblem(std::size_t index)
{
    if (index < problems_.size()) {
        // The row number equals the problem index, since each problem got its row in order.
        QTreeWidgetItem* item = list_->topLevelItem(static_cast<int>(index));
        list_->setCurrentItem(item);
        list_->scrollToItem(item);
    }
}

const TemplateProblem* ProblemsDock::problemOf(const QTreeWidgetItem* item) const
{
    if (item == nullptr)
        return nullptr;
    const auto index = static_cast<std::size_t>(item->data(FileColumn, Qt::UserRole).toULongLong());
    // An index outside problems_ maps to null.
    return index < problems_.size() ? &problems_[index] : nullptr;
}

std::vector<const TemplateProblem*> ProblemsDock::selectedProblems() const
{
    // In the list's order, whatever the order of selecting.
    std::vector<const TemplateProblem*> selected;
    for (int row = 0; row < list_->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = list_->topLevelItem(row);
        // A selected row that the filter hides is left out.
        if (item->isSelected() && !item->isHidden())
            selected.push_back(problemOf(item));
    }
    return selected;
}

void ProblemsDock::copySelected() const
{
    QString text;
    for (const TemplateProblem* problem : selectedProblems())
        text += fromLatin1(problem->compilerStyle(folder_)) + QLatin1Char('\n');
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

void ProblemsDock::openSelectedLocation() const
{
    const auto selected = selectedProblems();
    // With nothing selected nothing is opened; otherwise only the first selected problem, in list
    // order, decides the folder.
    if (selected.empty())
        return;
    // The folder of the file; the game folder for a problem of no file.
    const std::filesystem::path file = selected.front()->path(folder_);
    const std::filesystem::path where = file.empty() ? folder_ : file.parent_path();
    // kOpenProgram gets the folder as its one argument, through Platform::startProcess.
    platform_.startProcess(kOpenProgram, {where.string()});
}

void ProblemsDock::updateActions()
{
    // Both actions are enabled exactly when at least one shown row is selected.
    const bool any = !selectedProblems().empty();
    copy_->setEnabled(any);
    openLocation_->setEnabled(any);
}

} // namespace kestrel::ui
