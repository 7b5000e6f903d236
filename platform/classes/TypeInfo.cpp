/*
 * Implements the look-ups TTypeInfo offers between names and values, and the built-in type
 * records. Enumeration names are found by ordinal, or by name with SameText. Integer identifiers
 * are searched linearly in Idents, and the first matching entry wins. Sets convert between a
 * 32-bit mask and a member list using the element type's names. Each built-in accessor builds its
 * record once in a function-local static and returns a reference to it.
 */
#include "platform/classes/TypeInfo.h"

#include "platform/rtl/SysUtils.h"

QString TTypeInfo::EnumName(int ordinal) const {
    // An ordinal with no name comes back as its number; e.g. 7 on a three-name enumeration gives
    // "7".
    if (ordinal < 0 || ordinal >= EnumNames.size())
        return QString::number(ordinal);
    return EnumNames.at(ordinal);
}

int TTypeInfo::EnumValue(const QString& name) const {
    for (int i = 0; i < EnumNames.size(); ++i) {
        if (SameText(EnumNames.at(i), name))
            return i;
    }
    return -1;
}

std::optional<QString> TTypeInfo::IntToIdent(int value) const {
    for (const auto& e : Idents) {
        if (e.Value == value)
            return e.Name;
    }
    return std::nullopt;
}

std::optional<int> TTypeInfo::IdentToInt(const QString& name) const {
    for (const auto& e : Idents) {
        if (SameText(e.Name, name))
            return e.Value;
    }
    return std::nullopt;
}

QString TTypeInfo::SetToString(quint32 bits, bool brackets) const {
    QStringList names;
    // Bits beyond the element type's names, or past bit 31, are ignored; e.g. bits 5 over
    // akLeft,akTop,akRight gives "[akLeft,akRight]".
    for (int i = 0; i < ElementType->EnumNames.size() && i < 32; ++i) {
        if (bits & (quint32(1) << i))
            names.append(ElementType->EnumNames.at(i));
    }
    const QString joined = names.join(',');
    // With no members this gives "[]", or an empty text without brackets.
    return brackets ? "[" + joined + "]" : joined;
}

quint32 TTypeInfo::StringToSet(const QString& text) const {
    QString body = text.trimmed();
    // Either bracket is optional and empty parts are skipped, so "[]" and "" both give 0.
    if (body.startsWith('['))
        body = body.mid(1);
    if (body.endsWith(']'))
        body.chop(1);
    quint32 bits = 0;
    for (const QString& part : body.split(',', Qt::SkipEmptyParts)) {
        const int ordinal = ElementType->EnumValue(part.trimmed());
        // Fails for a name the element type lacks (-1) and for an ordinal that would not fit the
        // 32-bit mask.
        if (ordinal < 0 || ordinal >= 32)
            throw EPropertyError("Invalid property value");
        bits |= quint32(1) << ordinal;
    }
    return bits;
}

TTypeInfo TTypeInfo::Enumeration(const char* name, const char* commaSeparatedNames) {
    TTypeInfo t;
    t.Kind = TTypeKind::Enumeration;
    t.Name = QString::fromLatin1(name);
    // The names usually come from stringified macro arguments, so the spaces after the commas are
    // trimmed; e.g. "False, True" gives ordinals 0 and 1.
    for (const QString& part : QString::fromLatin1(commaSeparatedNames).split(','))
        t.EnumNames.append(part.trimmed());
    return t;
}

namespace {

// Of the built-in records made here, only DateTimeTypeInfo passes a float type other than Double.
TTypeInfo Make(TTypeKind kind, const char* name, TFloatType floatType = TFloatType::Double) {
    TTypeInfo t;
    t.Kind = kind;
    t.Name = QString::fromLatin1(name);
    t.FloatType = floatType;
    return t;
}

}  // namespace

const TTypeInfo& IntegerTypeInfo() {
    static const TTypeInfo t = Make(TTypeKind::Integer, "Integer");
    return t;
}

const TTypeInfo& Int64TypeInfo() {
    static const TTypeInfo t = Make(TTypeKind::Int64, "Int64");
    return t;
}

const TTypeInfo& BooleanTypeInfo() {
    // Boolean is an enumeration, so it is read and written by the names False and True.
    static const TTypeInfo t = TTypeInfo::Enumeration("Boolean", "False, True");
    return t;
}

const TTypeInfo& CharTypeInfo() {
    static const TTypeInfo t = Make(TTypeKind::Char, "Char");
    return t;
}

const TTypeInfo& DoubleTypeInfo() {
    static const TTypeInfo t = Make(TTypeKind::Float, "Double");
    return t;
}

const TTypeInfo& DateTimeTypeInfo() {
    static const TTypeInfo t = Make(TTypeKind::Float, "TDateTime", TFloatType::Date);
    return t;
}

const TTypeInfo& StringTypeInfo() {
    static const TTypeInfo t = Make(TTypeKind::String, "string");
    return t;
}

const TTypeInfo& VariantTypeInfo() {
    static const TTypeInfo t = Make(TTypeKind::Variant, "Variant");
    return t;
}

const TTypeInfo& MethodTypeInfo() {
    static const TTypeInfo t = Make(TTypeKind::Method, "TMethod");
    return t;
}
