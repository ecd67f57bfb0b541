// The core keeps text as single bytes; Qt as Unicode. Latin-1 maps every
// byte to one character and back, so names survive the round trip.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <string>

namespace kestrel::ui {

inline QString toQString(const std::string& text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string fromQString(const QString& text)
{
    return text.toLatin1().toStdString();
}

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
