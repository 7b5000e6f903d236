/*
 * Reads and writes published properties by name through the TPropInfo accessors. ValueToRaw
 * converts an incoming Variant to the raw form that each kind's SetValue takes, and raises
 * "Invalid property value" for anything that does not fit. Reading gives a component reference as
 * its name and a handler as its method name. Enumerations, sets and chars come back as text when
 * strings are preferred.
 */
#include "platform/classes/PropertyAccess.h"

#include "platform/classes/Component.h"
#include "platform/rtl/SysUtils.h"

#include <climits>

namespace {

[[noreturn]] void InvalidValue() {
    throw EPropertyError("Invalid property value");
}

// Accepts an ordinal Variant or a string holding an integer; StrToInt64's EConvertError becomes
// the property error.
qint64 OrdinalFromValue(const Variant& value) {
    if (value.Type() == TVarType::String) {
        qint64 n = 0;
        try {
            n = StrToInt64(value.ToString());
        } catch (const EConvertError&) {
            InvalidValue();
        }
        return n;
    }
    if (!value.IsOrdinal())
        InvalidValue();
    return value.ToInt64();
}

}  // namespace

const TPropInfo* GetPropInfo(const TObject* obj, const QString& name) {
    return obj->ClassType().FindProperty(name);
}

const TPropInfo& RequirePropInfo(const TObject* obj, const QString& name) {
    const TPropInfo* prop = GetPropInfo(obj, name);
    if (!prop)
        throw EPropertyError("Property %s does not exist", {name});
    return *prop;
}

bool IsPublishedProp(const TObject* obj, const QString& name) {
    return GetPropInfo(obj, name) != nullptr;
}

// Class and method properties have no GetValue and give an empty Variant instead of an error.
Variant GetOrdOrRawProp(const TObject* obj, const TPropInfo& prop) {
    return prop.GetValue ? prop.GetValue(obj) : Variant();
}

void SetRawProp(TObject* obj, const TPropInfo& prop, const Variant& raw) {
    if (!prop.SetValue)
        throw EPropertyError("Property is read-only");
    prop.SetValue(obj, raw);
}

Variant GetPropValue(const TObject* obj, const QString& name, bool preferStrings) {
    const TPropInfo& prop = RequirePropInfo(obj, name);
    const TTypeInfo& type = *prop.Type;
    switch (type.Kind) {
        case TTypeKind::Class: {
            // No object, or one that is not a component, reads as Null, since only a component has
            // a name to give.
            const auto* component = dynamic_cast<const TComponent*>(prop.GetObject(obj));
            return component ? Variant(component->Name()) : Variant::Null();
        }
        case TTypeKind::Method: {
            const QString method = MethodName(prop.GetMethod(obj));
            return method.isEmpty() ? Variant::Null() : Variant(method);
        }
        default:
            break;
    }
    const Variant raw = prop.GetValue(obj);
    if (!preferStrings)
        return raw;
    switch (type.Kind) {
        case TTypeKind::Enumeration:
            // Example for a char: raw 65 reads as "A", and raw 0 reads as an empty string.
            return type.EnumName(raw.ToInt());
        case TTypeKind::Set:
            return type.SetToString(quint32(raw.ToInt64()));
        case TTypeKind::Char:
            return raw.ToInt() == 0 ? QString() : QString(QChar(char16_t(raw.ToInt())));
        default:
            return raw;
    }
}

Variant ValueToRaw(const TTypeInfo& type, const Variant& value) {
    switch (type.Kind) {
        case TTypeKind::Integer: {
            if (value.Type() == TVarType::String) {
                // A named constant known to the type is tried before the string is parsed as a
                // number.
                if (auto ident = type.IdentToInt(value.ToString()))
                    return *ident;
            }
            const qint64 n = OrdinalFromValue(value);
            // Accepts both signed and unsigned 32-bit values: 4294967295 passes and wraps to -1 in
            // int, while 4294967296 is refused.
            if (n < INT_MIN || n > UINT_MAX)
                InvalidValue();
            return int(n);
        }
        case TTypeKind::Int64:
            return OrdinalFromValue(value);
        case TTypeKind::Enumeration: {
            // A Boolean fits any two-name enumeration; the Boolean type itself keeps a bool, and
            // other types get 0 or 1.
            if (value.Type() == TVarType::Boolean && type.EnumNames.size() == 2)
                return &type == &BooleanTypeInfo() ? Variant(value.ToBool())
                                                   : Variant(int(value.ToBool()));
            int ordinal = -1;
            if (value.Type() == TVarType::String)
                ordinal = type.EnumValue(value.ToString().trimmed());
            else if (value.IsOrdinal())
                ordinal = value.ToInt();
            if (ordinal < 0 || ordinal >= type.EnumNames.size())
                InvalidValue();
            if (&type == &BooleanTypeInfo())
                return ordinal != 0;
            return ordinal;
        }
        case TTypeKind::Set:
            if (value.Type() == TVarType::String)
                return qint64(type.StringToSet(value.ToString()));
            return OrdinalFromValue(value);
        case TTypeKind::Char: {
            // An ordinal is taken as the code unchecked; empty text gives 0, which matches how
            // GetPropValue reads 0.
            if (value.IsOrdinal())
                return value.ToInt();
            const QString text = value.ToString();
            if (text.size() > 1)
                InvalidValue();
            return text.isEmpty() ? 0 : int(text.at(0).unicode());
        }
        case TTypeKind::Float: {
            if (value.IsNumeric())
                return value.ToDouble();
            if (value.Type() == TVarType::Date)
                return value.ToDateTime().Value;
            double d = 0;
            if (value.Type() != TVarType::String || !TryStrToFloat(value.ToString(), d))
                InvalidValue();
            return d;
        }
        case TTypeKind::String:
            if (value.Type() == TVarType::Array)
                InvalidValue();
            return value.ToString();
        case TTypeKind::Variant:
            return value;
        case TTypeKind::Class:
        case TTypeKind::Method:
            InvalidValue();
    }
    InvalidValue();
}

void SetPropValue(TObject* obj, const QString& name, const Variant& value) {
    const TPropInfo& prop = RequirePropInfo(obj, name);
    if (!prop.IsWritable())
        throw EPropertyError("Property is read-only");
    if (prop.SetValue) {
        prop.SetValue(obj, ValueToRaw(*prop.Type, value));
        return;
    }
    // A component reference or a handler has no text form here; Null, as reading gives it for
    // none, clears it. A sub-object cannot be cleared.
    if (!value.IsEmptyOrNull())
        InvalidValue();
    if (prop.SetMethod) {
        prop.SetMethod(obj, nullptr, nullptr);
        return;
    }
    // A sub-object property (a non-component class) refuses Null.
    if (!prop.Type->ClassType()->IsComponentClass())
        InvalidValue();
    prop.SetObject(obj, nullptr);
}

TObject* GetObjectProp(const TObject* obj, const QString& name) {
    const TPropInfo& prop = RequirePropInfo(obj, name);
    if (!prop.GetObject)
        throw EPropertyError("Invalid property value");
    return prop.GetObject(obj);
}

void SetObjectProp(TObject* obj, const QString& name, TObject* value) {
    const TPropInfo& prop = RequirePropInfo(obj, name);
    if (!prop.SetObject)
        throw EPropertyError(prop.GetObject ? "Property is read-only" : "Invalid property value");
    // Null clears the reference; any other value must inherit from the declared class before the
    // setter's dynamic_cast runs.
    if (value && !value->InheritsFrom(*prop.Type->ClassType()))
        throw EPropertyError("Invalid property value");
    prop.SetObject(obj, value);
}

TMethod GetMethodProp(const TObject* obj, const QString& name) {
    const TPropInfo& prop = RequirePropInfo(obj, name);
    if (!prop.GetMethod)
        throw EPropertyError("Invalid property value");
    return prop.GetMethod(obj);
}

void SetMethodProp(TObject* obj, const TPropInfo& prop, TObject* receiver,
                   const TMethodInfo* method) {
    if (!prop.SetMethod)
        throw EPropertyError("Invalid property value");
    // Signatures compare as typeid(void(Args...)), so a method binds only to an event with exactly
    // the same parameter list.
    if (method && method->Signature != prop.Signature)
        throw EPropertyError("Invalid property value");
    prop.SetMethod(obj, receiver, method);
}

void SetMethodProp(TObject* obj, const QString& name, TObject* receiver,
                   const QString& methodName) {
    const TPropInfo& prop = RequirePropInfo(obj, name);
    if (methodName.isEmpty()) {
        SetMethodProp(obj, prop, nullptr, nullptr);
        return;
    }
    // A null receiver, or a name its class chain does not publish, fails.
    const TMethodInfo* method = receiver ? receiver->MethodAddress(methodName) : nullptr;
    if (!method)
        throw EPropertyError("Invalid property value");
    SetMethodProp(obj, prop, receiver, method);
}

QString MethodName(const TMethod& method) {
    // An anonymous handler has no Info, so it reads as an empty name, which GetPropValue turns
    // into Null.
    return method.Info ? method.Info->Name : QString();
}
