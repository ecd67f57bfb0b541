// The window in which the help pages are read.
#pragma once

#include <QUrl>
#include <QWidget>

class QTextBrowser;

namespace kestrel::ui {

class HelpBrowserWindow : public QWidget {
    Q_OBJECT

public:
    // The contents page; every help page lives beside it in the resources.
    static const QUrl& contentsPage();
    // The page of a help keyword; an empty URL when there is none.
    static QUrl topicPage(const QString& keyword);

    explicit HelpBrowserWindow(QWidget* parent);

    void showPage(const QUrl& page);
    QUrl currentPage() const;

    // The window's title for a page: "Kestrelmoor Organization Editor Help",
    // followed by an em dash and the page's title on any page but the contents.
    static QString titleFor(const QString& pageTitle);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTextBrowser* browser_;
    bool placed_ = false;
};

} // namespace kestrel::ui
