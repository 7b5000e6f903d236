#pragma once

// Texts in failure messages as text. Every test file of this folder includes it, so that all of
// them print a QString the same way.

#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
