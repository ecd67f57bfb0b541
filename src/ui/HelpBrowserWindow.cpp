/*
 * Shows help pages from the program's resources in a window with a text browser and Contents,
 * Back, Forward and Close buttons. topicPage maps a keyword to a page through kTopics, and
 * contentsPage gives the start page; showPage hands either one to the browser. The browser
 * subclass answers image requests of the "icon" scheme with the editor's toolbar and tree artwork
 * and leaves every other resource to QTextBrowser. The window title follows each page's own title,
 * and the first showing centres the window over its owner.
 */
#include "ui/HelpBrowserWindow.h"

#include "ui/Artwork.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace kestrel::ui {

namespace {

struct Topic {
    const char* keyword;
    const char* page;
};

// The keywords that the editor asks for, with the page of each.
constexpr Topic kTopics[] = {
    {"Description Dialog", "qrc:/help/description-dialog.html"},
    {"Choice Dialog", "qrc:/help/choice-dialog.html"},
};

// Shows the pages' pictures of toolbar buttons and tree images
// ("icon:toolbar/3", "icon:tree/9") with the editor's own artwork, drawn
// at twice the size so that they stay sharp on high-density screens.
class HelpBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int type, const QUrl& name) override
    {
        if (type != QTextDocument::ImageResource || name.scheme() != QLatin1String("icon"))
            return QTextBrowser::loadResource(type, name);
        // A path such as "tree/9" splits into the kind and the number; anything but exactly two
        // parts with a whole number yields no image.
        const QStringList parts = name.path().split(QLatin1Char('/'));
        bool ok = false;
        const int number = parts.value(1).toInt(&ok);
        if (parts.size() != 2 || !ok)
            return QVariant();
        if (parts[0] == QLatin1String("toolbar"))
            return toolbarImage(number).pixmap(QSize(34, 34), 1.0);
        if (parts[0] == QLatin1String("tree"))
            return treeImage(number).pixmap(QSize(36, 24), 1.0);
        return QVariant();
    }
};

} // namespace

const QUrl& HelpBrowserWindow::contentsPage()
{
    static const QUrl page(QStringLiteral("qrc:/help/index.html"));
    return page;
}

QUrl HelpBrowserWindow::topicPage(const QString& keyword)
{
    for (const Topic& topic : kTopics) {
        // Keywords match regardless of case, so "choice dialog" finds the Choice Dialog page; an
        // unknown keyword gives an empty URL, which the caller replaces with the contents page.
        if (keyword.compare(QLatin1String(topic.keyword), Qt::CaseInsensitive) == 0)
            return QUrl(QLatin1String(topic.page));
    }
    return QUrl();
}

HelpBrowserWindow::HelpBrowserWindow(QWidget* parent) : QWidget(parent, Qt::Window), browser_(new HelpBrowser(this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    // Closing deletes the window, so a QPointer held to it turns null and the next request makes a
    // new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Kestrelmoor Organization Editor Help"));
    setWindowIcon(programIcon());

    browser_->setObjectName(QStringLiteral("helpBrowser"));
    // Links to pages outside the help go to the system's handler for them instead of replacing the
    // help page.
    browser_->setOpenExternalLinks(true);

    auto* contents = new QPushButton(QStringLiteral("&Contents"), this);
    auto* back = new QPushButton(QStringLiteral("&Back"), this);
    auto* forward = new QPushButton(QStringLiteral("&Forward"), this);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    // Both start disabled; the browser's history signals enable them once there is a page to go
    // back or forward to.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(contents, &QPushButton::clicked, this, [this] { showPage(contentsPage()); });
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(browser_, &QTextBrowser::sourceChanged, this,
            [this] { setWindowTitle(titleFor(browser_->documentTitle())); });
    // Escape and Ctrl+W close the window, as the Close button does.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &QWidget::close);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addStretch();
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_);
    resize(640, 560);
}

QString HelpBrowserWindow::titleFor(const QString& pageTitle)
{
    QString help = QStringLiteral("Kestrelmoor Organization Editor Help");
    // A page without a title, or one titled like the window, leaves the plain window title; a page
    // titled "Choice Dialog" gives the window title, a dash and "Choice Dialog".
    if (pageTitle.isEmpty() || pageTitle == help)
        return help;
    return help + QStringLiteral(" \u2014 ") + pageTitle;
}

void HelpBrowserWindow::showEvent(QShowEvent* event)
{
    // The first time, over the middle of the window that asked for help.
    if (!placed_ && parentWidget() != nullptr) {
        placed_ = true;
        const QWidget* owner = parentWidget()->window();
        QRect frame(QPoint(), frameSize());
        frame.moveCenter(owner->frameGeometry().center());
        move(frame.topLeft());
    }
    QWidget::showEvent(event);
}

void HelpBrowserWindow::showPage(const QUrl& page)
{
    browser_->setSource(page);
}

QUrl HelpBrowserWindow::currentPage() const
{
    return browser_->source();
}

} // namespace kestrel::ui
