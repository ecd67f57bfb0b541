// UI tests need a QApplication before the first widget; they run on the
// offscreen platform, also when CTest lists them, unless told otherwise. The
// editor's settings and state go to a scratch folder, never to the user's own.
#include "support/PoolCheck.h"

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QtMessageHandler defaultHandler = nullptr;

// The offscreen platform warns that it cannot pass size hints on to a window
// system, for every dialog shown; that says nothing about the tests.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    defaultHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    defaultHandler = qInstallMessageHandler(quietHandler);
    const QTemporaryDir settingsFolder;
    QStandardPaths::setTestModeEnabled(true);
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, settingsFolder.path());
    // So are the backups of saves written in place.
    qputenv("XDG_STATE_HOME", QFile::encodeName(settingsFolder.path() + QStringLiteral("/state")));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    kestrel::test::installPoolCheck();
    return kestrel::test::withPoolCheck(RUN_ALL_TESTS());
}
