/*
 * Scoped guards that push an override cursor when built and pop it when destroyed, doing nothing
 * when no QGuiApplication exists. NormalCursor pushes the arrow only over an override already in
 * place, so it never pops a cursor it didn't push.
 */
#include "ui/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace kestrel::ui {

WaitCursor::WaitCursor() : active_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
{
    if (active_)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor()
{
    if (active_)
        QGuiApplication::restoreOverrideCursor();
}

NormalCursor::NormalCursor()
    : active_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr
              && QGuiApplication::overrideCursor() != nullptr)
{
    if (active_)
        QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
}

NormalCursor::~NormalCursor()
{
    if (active_)
        QGuiApplication::restoreOverrideCursor();
}

} // namespace kestrel::ui
