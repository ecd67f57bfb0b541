// The core keeps text as single-byte Latin-1 strings; these convert at the
// border to Qt and keep the user from typing what the core cannot hold.
#pragma once

#include <QString>
#include <QValidator>

#include <string>

namespace kestrel::ui {

inline QString fromLatin1(const std::string& text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string toLatin1(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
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
