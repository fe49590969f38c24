#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace plimo {

// Code page 932 exactly as Microsoft's table has it (glibc's "CP932"); bytes that are not valid
// code page 932 become U+FFFD, one for each byte that cannot start a character.
QString decodeCp932(QByteArrayView bytes);

// The bytes of a text that code page 932 holds exactly; nullopt when a character has no code,
// or would not come back as itself when read (characters that share a code with another).
std::optional<QByteArray> encodeCp932(const QString& text);

} // namespace plimo
