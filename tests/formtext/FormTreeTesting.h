/*
 * Each builder fills fields of a default-made tree node, so anything not passed, such as an
 * object's Keyword or Position, keeps its default. WithValue builds the single-property frame that
 * the printer tests cut away. The PrintTo overloads show tree and value failures in gtest as
 * printed form text, and byte arrays in quotes.
 */
#pragma once

// Short builders for expected trees, and gtest printing of trees as form text.

#include "forms/FormTextPrinter.h"
#include "forms/FormTree.h"

#include <ostream>

inline TFormProperty Prop(const QString& path, const TFormValue& value) {
    TFormProperty property;
    property.Path = path;
    property.Value = value;
    return property;
}

inline TFormObject Obj(const QString& name, const QString& className,
                       const QList<TFormProperty>& properties = {},
                       const QList<TFormObject>& children = {}) {
    TFormObject object;
    object.Name = name;
    object.ClassName = className;
    object.Properties = properties;
    object.Children = children;
    return object;
}

// With no position the item prints no "[n]".
inline TFormItem Item(const QList<TFormProperty>& properties,
                      std::optional<int> position = std::nullopt) {
    TFormItem item;
    item.Properties = properties;
    item.Position = position;
    return item;
}

inline TFormValue Int(qint64 value) {
    return TFormValue::FromInteger(value);
}

inline TFormValue Str(const QString& text) {
    return TFormValue::FromString(text);
}

inline TFormValue WStr(const QString& text) {
    return TFormValue::FromWString(text);
}

inline TFormValue Ident(const QString& name) {
    return TFormValue::FromIdentifier(name);
}

// The tree with one property line holding the value.
inline TFormObject WithValue(const TFormValue& value) {
    // Object "A" of class "TA" with the one property "P", which is the frame Printed expects
    // around the value.
    return Obj("A", "TA", {Prop("P", value)});
}

inline void PrintTo(const QByteArray& bytes, std::ostream* os) {
    *os << "\"" << bytes.toStdString() << "\"";
}

inline void PrintTo(const TFormObject& object, std::ostream* os) {
    *os << "\n" << PrintFormText(object).toStdString();
}

// The kind is printed as a number so that two values whose text is the same, such as an ASCII Str
// and a WStr, still show apart in a failure.
inline void PrintTo(const TFormValue& value, std::ostream* os) {
    *os << "kind " << int(value.Kind);
    PrintTo(WithValue(value), os);
}
