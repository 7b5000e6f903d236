#pragma once

// The "like" comparison of Jet as the programs rely on it: "%" matches any run of characters,
// "_" exactly one, and letters match whatever their case, accented letters (á, Ő, ű ...)
// included. An escape character, when given, makes the next pattern character literal.

#include <QChar>
#include <QStringView>

#include <optional>

bool LikeMatches(QStringView pattern, QStringView text, std::optional<char32_t> escape = {});
