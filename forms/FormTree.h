#pragma once

// The tree that a stored form text reads into and prints from: object blocks with their
// property lines and typed values. Trees compare by content; line numbers take no part.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct TFormProperty;
struct TFormItem;

enum class TFormValueKind {
    Integer,
    Float,
    Identifier,  // enumeration values, named integers, component references, handlers
    False,       // the words False, True, nil and Null (any letter case) have kinds of their own
    True,
    Nil,
    Null,
    String,   // a byte string: only codes up to 127 were written as "#" codes
    WString,  // a Unicode string: some "#" code above 127
    Set,
    List,
    Collection,
    Binary
};

enum class TFormFloatKind {
    Extended,  // written in fixed point with 18 decimals
    Single,    // suffix "s"
    Currency,  // suffix "c"; the number as written, the amount times 10000
    Date       // suffix "d"
};

struct TFormValue {
    TFormValueKind Kind = TFormValueKind::Nil;
    qint64 Integer = 0;
    double Float = 0;
    TFormFloatKind FloatKind = TFormFloatKind::Extended;
    QString Text;                // Identifier, String, WString
    QStringList Members;         // Set: names, or integers as decimal text
    QList<TFormValue> Elements;  // List
    QList<TFormItem> Items;      // Collection
    QByteArray Bytes;            // Binary

    static TFormValue FromInteger(qint64 value);
    static TFormValue FromFloat(double value, TFormFloatKind kind = TFormFloatKind::Extended);
    // A currency from its amount times 10000, whose digits Integer keeps exactly.
    static TFormValue FromCurrency(qint64 scaled);
    static TFormValue FromIdentifier(const QString& name);
    static TFormValue FromBoolean(bool value);
    static TFormValue NilValue();
    static TFormValue NullValue();
    static TFormValue FromString(const QString& text);
    static TFormValue FromWString(const QString& text);
    static TFormValue FromSet(const QStringList& members);
    static TFormValue FromList(const QList<TFormValue>& elements);
    static TFormValue FromCollection(const QList<TFormItem>& items);
    static TFormValue FromBinary(const QByteArray& bytes);

    bool IsString() const {
        return Kind == TFormValueKind::String || Kind == TFormValueKind::WString;
    }

    // Compares only what the kind holds.
    bool operator==(const TFormValue& other) const;
    bool operator!=(const TFormValue& other) const { return !(*this == other); }
};

struct TFormProperty {
    QString Path;  // dotted, as written: "Font.Height"
    TFormValue Value;
    int Line = 0;

    bool operator==(const TFormProperty& other) const;
    bool operator!=(const TFormProperty& other) const { return !(*this == other); }
};

// One "item" of a collection value.
struct TFormItem {
    std::optional<int> Position;  // the "[n]" order number
    QList<TFormProperty> Properties;
    int Line = 0;

    bool operator==(const TFormItem& other) const;
    bool operator!=(const TFormItem& other) const { return !(*this == other); }
};

struct TFormObject {
    QString Keyword = QStringLiteral("object");  // "object", "inherited" or "inline", lower case
    QString Name;                                // empty when the header names only the class
    QString ClassName;
    std::optional<int> Position;  // the header's "[n]" order number
    QList<TFormProperty> Properties;
    QList<TFormObject> Children;
    int Line = 0;

    bool operator==(const TFormObject& other) const;
    bool operator!=(const TFormObject& other) const { return !(*this == other); }
};
