// Lets a test act on a modal dialog while its exec() runs.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace kestrel::test {

// Runs `action` on the modal dialog as soon as it is open. If the dialog is
// still open afterwards, the test fails and the dialog is closed, so that a
// broken test cannot hang.
inline void whenModalOpens(std::function<void(QDialog&)> action, int attemptsLeft = 200)
{
    QTimer::singleShot(attemptsLeft == 200 ? 0 : 10, [action = std::move(action), attemptsLeft]() mutable {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (attemptsLeft > 0)
                whenModalOpens(std::move(action), attemptsLeft - 1);
            else
                ADD_FAILURE() << "no modal dialog opened";
            return;
        }
        action(*dialog);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the dialog is still open";
            dialog->reject();
        }
    });
}

// The child of `parent` with the object name, failing the test if missing.
template <class T>
T* child(QObject& parent, const char* name)
{
    T* found = parent.findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << "no child named " << name;
    return found;
}

} // namespace kestrel::test
