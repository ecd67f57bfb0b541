#include "ui/About.h"

#include <QMessageBox>

namespace kestrel::ui {

QString aboutText()
{
    return QStringLiteral("Kestrelmoor Organization Editor Version 1.02\n"
                          "Builds orders of battle for Kestrelmoor. Provided as is, without warranty.");
}

void showAbout(QWidget* parent)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("About Kestrelmoor Organization Editor"), aboutText(),
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("AboutBox"));
    box.exec();
}

} // namespace kestrel::ui
