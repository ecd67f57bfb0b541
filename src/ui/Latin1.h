// The core keeps text as single bytes; Qt as Unicode. Names cross with
// Latin-1 (ui/dialogs/Latin1.h), which maps every byte to one character and
// back; file names cross as the file system's bytes.
#pragma once

#include "ui/dialogs/Latin1.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <string>

namespace kestrel::ui {

// File names are bytes of the file system, not Latin-1 text.
inline QString fileNameToQString(const std::string& fileName)
{
    return QFile::decodeName(QByteArray::fromStdString(fileName));
}

inline std::string fileNameFromQString(const QString& fileName)
{
    return QFile::encodeName(fileName).toStdString();
}

} // namespace kestrel::ui
