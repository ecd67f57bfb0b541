// The core keeps text as single bytes; Qt as Unicode. Names cross as Latin-1,
// which maps every byte to one character and back, and the user is kept from
// typing what the core cannot hold; file names cross as the file system's
// bytes.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QValidator>

#include <string>
#include <string_view>

namespace kestrel::ui {

inline QString fromLatin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string toLatin1(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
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

// True when every character is a printable Latin-1 character, so that the
// text survives the conversion and keeps a name on its one line of a file.
bool isPrintableLatin1(const QString& text);

// Refuses input with characters outside printable Latin-1 (line breaks, tabs,
// other control characters, characters beyond U+00FF).
class Latin1Validator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};

} // namespace kestrel::ui
