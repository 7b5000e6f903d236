#pragma once

// The field type and size that a result column gets, from the type word its table declares
// ("int", "varchar(50)", "datetime", "binary(1)" ...) or, for a computed column, from the kind
// of value it holds.

#include "platform/data/DataTypes.h"

#include <QString>

struct TColumnType {
    TFieldType DataType = TFieldType::ftUnknown;
    int Size = 0;  // characters for text, bytes for binary, decimals for BCD; 0 otherwise

    // A counter (an auto-increment key) is ftAutoInc whatever its type word.
    static TColumnType FromDeclared(const QString& declared, bool counter);
    // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL.
    static TColumnType FromValueKind(int sqliteType);

    bool operator==(const TColumnType&) const = default;
};
