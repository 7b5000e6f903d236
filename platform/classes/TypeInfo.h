#pragma once

// Type information of published properties: what a stored form text and the by-name access
// layer need to know about a property's type.
//
// Enumerations are declared with DV_ENUM(TAlign, alNone, alTop, ...): a scoped enum whose member
// names become the type's names in the form text. Sets are TSet<TElement>. Integer types with
// named values (colours, character sets, cursors) are declared with DV_INT_TYPE and get their
// names from a table. Every type reaches its TTypeInfo through TypeInfoOf<T>().

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>
#include <type_traits>

class TMetaClass;
class Variant;
struct TDateTime;

enum class TTypeKind {
    Integer,
    Int64,
    Char,
    Enumeration,
    Float,
    String,
    Set,
    Class,
    Method,
    Variant
};
enum class TFloatType { Double, Single, Extended, Currency, Date };

struct TIdentMapEntry {
    int Value;
    QString Name;
};

struct TTypeInfo {
    TTypeKind Kind = TTypeKind::Integer;
    QString Name;
    QStringList EnumNames;                   // Enumeration: names by ordinal
    const TTypeInfo* ElementType = nullptr;  // Set: its enumeration
    QList<TIdentMapEntry> Idents;            // Integer: named values
    // Class: the declared class, looked up when first needed (a class may publish a property
    // of its own class).
    const TMetaClass& (*ClassTypeFn)() = nullptr;
    TFloatType FloatType = TFloatType::Double;

    // Enumeration helpers; names compare ignoring ASCII case.
    QString EnumName(int ordinal) const;
    int EnumValue(const QString& name) const;  // -1 when unknown
    // Integer helpers.
    std::optional<QString> IntToIdent(int value) const;
    std::optional<int> IdentToInt(const QString& name) const;
    // Set helpers: members in the order of the element type, e.g. "[akLeft,akTop]".
    QString SetToString(quint32 bits, bool brackets = true) const;
    // Raises EPropertyError "Invalid property value" for an unknown member.
    quint32 StringToSet(const QString& text) const;

    const TMetaClass* ClassType() const { return ClassTypeFn ? &ClassTypeFn() : nullptr; }

    static TTypeInfo Enumeration(const char* name, const char* commaSeparatedNames);
};

// A set of up to 32 members of a DV_ENUM type, held as a bit mask.
template <class E>
class TSet {
  public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> members) {
        for (E m : members)
            FBits |= Bit(m);
    }
    static constexpr TSet FromBits(quint32 bits) {
        TSet s;
        s.FBits = bits;
        return s;
    }
    constexpr quint32 Bits() const { return FBits; }
    constexpr bool Contains(E m) const { return (FBits & Bit(m)) != 0; }
    constexpr TSet& Include(E m) {
        FBits |= Bit(m);
        return *this;
    }
    constexpr TSet& Exclude(E m) {
        FBits &= ~Bit(m);
        return *this;
    }
    constexpr bool IsEmpty() const { return FBits == 0; }
    constexpr bool operator==(const TSet& o) const = default;

  private:
    static constexpr quint32 Bit(E m) { return quint32(1) << static_cast<int>(m); }
    quint32 FBits = 0;
};

// Built-in types.
const TTypeInfo& IntegerTypeInfo();
const TTypeInfo& Int64TypeInfo();
const TTypeInfo& BooleanTypeInfo();  // an enumeration of False, True
const TTypeInfo& CharTypeInfo();
const TTypeInfo& DoubleTypeInfo();
const TTypeInfo& DateTimeTypeInfo();  // a float of kind Date
const TTypeInfo& StringTypeInfo();
const TTypeInfo& VariantTypeInfo();
const TTypeInfo& MethodTypeInfo();

// TypeInfoOf<T>() dispatches through an overload of TypeInfoFor(T*) found by argument-dependent
// look-up or declared with the type.
inline const TTypeInfo& TypeInfoFor(int*) {
    return IntegerTypeInfo();
}
inline const TTypeInfo& TypeInfoFor(qint64*) {
    return Int64TypeInfo();
}
inline const TTypeInfo& TypeInfoFor(bool*) {
    return BooleanTypeInfo();
}
inline const TTypeInfo& TypeInfoFor(QChar*) {
    return CharTypeInfo();
}
inline const TTypeInfo& TypeInfoFor(double*) {
    return DoubleTypeInfo();
}
inline const TTypeInfo& TypeInfoFor(TDateTime*) {
    return DateTimeTypeInfo();
}
inline const TTypeInfo& TypeInfoFor(QString*) {
    return StringTypeInfo();
}
inline const TTypeInfo& TypeInfoFor(Variant*) {
    return VariantTypeInfo();
}

template <class E>
const TTypeInfo& TypeInfoFor(TSet<E>*);

template <class T>
const TTypeInfo& TypeInfoOf() {
    return TypeInfoFor(static_cast<std::remove_cvref_t<T>*>(nullptr));
}

template <class E>
const TTypeInfo& TypeInfoFor(TSet<E>*) {
    static const TTypeInfo info = [] {
        TTypeInfo t;
        t.Kind = TTypeKind::Set;
        t.ElementType = &TypeInfoOf<E>();
        t.Name = "set of " + t.ElementType->Name;
        return t;
    }();
    return info;
}

// DV_ENUM(TAlign, alNone, alTop): members count from 0 without gaps, as stored texts name them.
#define DV_ENUM(Type, ...)                                                         \
    enum class Type { __VA_ARGS__ };                                               \
    inline const TTypeInfo& TypeInfoFor(Type*) {                                   \
        static const TTypeInfo info = TTypeInfo::Enumeration(#Type, #__VA_ARGS__); \
        return info;                                                               \
    }

// DV_INT_TYPE(TColor, ColorIdents): an integer type whose values may have names; IdentsFn() returns
// the QList<TIdentMapEntry> of those names.
#define DV_INT_TYPE(Type, IdentsFn)              \
    enum class Type : int {};                    \
    QList<TIdentMapEntry> IdentsFn();            \
    inline const TTypeInfo& TypeInfoFor(Type*) { \
        static const TTypeInfo info = [] {       \
            TTypeInfo t;                         \
            t.Kind = TTypeKind::Integer;         \
            t.Name = #Type;                      \
            t.Idents = IdentsFn();               \
            return t;                            \
        }();                                     \
        return info;                             \
    }
