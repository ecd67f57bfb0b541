// The start of the editor's benchmarks: Qt off screen unless told otherwise,
// the editor's settings in a scratch folder so that no run touches the
// user's, and every benchmark of the executable run inside a QApplication.
#pragma once

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace kestrel::bench {

// Runs the benchmarks that the arguments select; false, after saying so, when
// an argument is not one of the benchmark library's. The figures the
// benchmarks gathered are reported afterwards by the caller.
inline bool runUiBenchmarks(int& argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir settingsFolder;
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, settingsFolder.path());
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return false;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return true;
}

} // namespace kestrel::bench
