/*
 * Builds a form tree from a live root component by walking its published properties, its defined
 * extra properties and its child components. The constructor first files each owned component that
 * is no control of its container under the container that holds it (FHeld), and ChildrenOf appends
 * those after the container's controls. WriteComponent recurses through children; WriteProperties
 * sends class-typed properties to WriteObject, which writes a reference, a collection value, or
 * the nested object's own lines under a dotted prefix. Scalars equal to their declared default, or
 * zero or empty where none is consulted, give no line, and handlers are written only when bound to
 * the root.
 */
#include "forms/FormWriter.h"

#include "forms/FormTextPrinter.h"
#include "platform/classes/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/ComCtrls.h"

#include <climits>

namespace {

// One code above 127 makes the whole text wide, so "Café" (é is 233) becomes a WString while
// "Cafe" stays a byte String; an empty text stays a byte String.
bool NeedsWideString(const QString& text) {
    for (QChar c : text) {
        if (c.unicode() > 127)
            return true;
    }
    return false;
}

TFormValue StringValue(const QString& text) {
    return NeedsWideString(text) ? TFormValue::FromWString(text) : TFormValue::FromString(text);
}

// Integer and Int64 share the integer kind, Double becomes an Extended float and Date a float of
// the Date kind; an array recurses element by element into a List, and any type not listed falls
// through to nil.
TFormValue VariantValue(const Variant& value) {
    switch (value.Type()) {
        case TVarType::Unassigned:
            return TFormValue::NilValue();
        case TVarType::Null:
            return TFormValue::NullValue();
        case TVarType::Boolean:
            return TFormValue::FromBoolean(value.ToBool());
        case TVarType::Integer:
        case TVarType::Int64:
            return TFormValue::FromInteger(value.ToInt64());
        case TVarType::Double:
            return TFormValue::FromFloat(value.ToDouble());
        case TVarType::Currency:
            return TFormValue::FromCurrency(value.ToCurrencyScaled());
        case TVarType::Date:
            return TFormValue::FromFloat(value.ToDateTime().Value, TFormFloatKind::Date);
        case TVarType::String:
            return StringValue(value.ToString());
        case TVarType::Array: {
            QList<TFormValue> elements;
            for (const Variant& item : value.ToArray())
                elements.append(VariantValue(item));
            return TFormValue::FromList(elements);
        }
    }
    return TFormValue::NilValue();
}

// A property without a declared default never counts as default, so its value is written even when
// it is 0.
bool IsDefaultOrdinal(const TPropInfo& prop, qint64 value) {
    return prop.Default && *prop.Default == value;
}

// Bit i selects the i-th enumeration name: bits 0b101 over the names A, B, C give A and C. The
// loop stops at 32 because the bits are 32 wide, so names past the 32nd never appear.
QStringList SetMembers(const TTypeInfo& type, quint32 bits) {
    QStringList members;
    const QStringList& names = type.ElementType->EnumNames;
    for (int i = 0; i < names.size() && i < 32; ++i) {
        if (bits & (quint32(1) << i))
            members.append(names.at(i));
    }
    return members;
}

// A page control's pages come in page order, other controls in the order of insertion.
QList<TControl*> ChildControls(const TWinControl* container) {
    QList<TControl*> controls;
    if (const auto* pages = dynamic_cast<const TPageControl*>(container)) {
        for (int i = 0; i < pages->PageCount(); ++i)
            controls.append(pages->Pages(i));
        return controls;
    }
    for (int i = 0; i < container->ControlCount(); ++i)
        controls.append(container->Controls(i));
    return controls;
}

// False for a null object or one that is no component.
bool IsSubComponent(const TObject* object) {
    const auto* component = dynamic_cast<const TComponent*>(object);
    return component && component->ComponentStyle().Contains(TComponentStyleMember::csSubComponent);
}

}  // namespace

// FHeld has to be filled before anything is written, because ChildrenOf reads it; it is filled
// once, so the writer reflects ownership as it was at construction.
TFormWriter::TFormWriter(TComponent* root) : FRoot(root) {
    CollectHeldComponents();
}

TFormObject TFormWriter::WriteRoot() const {
    return WriteComponent(FRoot);
}

// Keyword keeps its default "object", Position stays unset and Line stays 0.
TFormObject TFormWriter::WriteComponent(TComponent* component) const {
    TFormObject block;
    block.Name = component->Name();
    block.ClassName = component->ClassName();
    WriteProperties(component, QString(), block.Properties);
    for (TComponent* child : ChildrenOf(component))
        block.Children.append(WriteComponent(child));
    return block;
}

// Published properties come first, in the order the class lists them, then the extra lines from
// DefineProperties.
void TFormWriter::WriteProperties(TPersistent* instance, const QString& prefix,
                                  QList<TFormProperty>& lines) const {
    for (const TPropInfo* prop : instance->ClassType().Properties())
        WriteProperty(instance, *prop, prefix, lines);
    WriteExtraProperties(instance, prefix, lines);
}

void TFormWriter::WriteProperty(TPersistent* instance, const TPropInfo& prop, const QString& prefix,
                                QList<TFormProperty>& lines) const {
    // A property that is not stored for this instance gives no line of any kind, object properties
    // included.
    if (!prop.IsStoredFor(instance))
        return;
    const QString path = prefix + prop.Name;
    // A read-only object property is still followed when its object is a subcomponent, since that
    // object is written in place; a nil object writes nothing.
    if (prop.Type->Kind == TTypeKind::Class) {
        TObject* object = prop.GetObject(instance);
        if (object && (prop.IsWritable() || IsSubComponent(object)))
            WriteObject(object, path, lines);
        return;
    }
    // Read-only properties of any other kind are never written.
    if (!prop.IsWritable())
        return;
    std::optional<TFormValue> value = prop.Type->Kind == TTypeKind::Method
                                          ? HandlerValue(prop.GetMethod(instance))
                                          : ScalarValue(instance, prop);
    if (value)
        lines.append(TFormProperty{path, *value});
}

void TFormWriter::WriteObject(TObject* object, const QString& path,
                              QList<TFormProperty>& lines) const {
    // A separate component is written as a reference by name, and an unnamed one gives no line
    // since there is nothing to refer to. A subcomponent falls through and is written below like
    // any other object.
    auto* component = dynamic_cast<TComponent*>(object);
    if (component && !IsSubComponent(component)) {
        if (!component->Name().isEmpty())
            lines.append(TFormProperty{path, TFormValue::FromIdentifier(ReferenceName(component))});
        return;
    }
    if (auto* collection = dynamic_cast<TCollection*>(object)) {
        lines.append(TFormProperty{path, CollectionValue(collection)});
        return;
    }
    // The nested object's lines get the path as prefix: a Font with Height gives "Font.Height". An
    // object that is no TPersistent writes nothing.
    if (auto* persistent = dynamic_cast<TPersistent*>(object))
        WriteProperties(persistent, path + ".", lines);
}

void TFormWriter::WriteExtraProperties(TPersistent* instance, const QString& prefix,
                                       QList<TFormProperty>& lines) const {
    // Gathered anew on each call; an extra without data is skipped, and a binary writer takes
    // precedence over a value writer when both are set.
    QList<TExtraProperty> extras;
    instance->DefineProperties(extras);
    for (const TExtraProperty& extra : extras) {
        if (!extra.HasData)
            continue;
        const QString path = prefix + extra.Name;
        if (extra.WriteBinary)
            lines.append(TFormProperty{path, TFormValue::FromBinary(extra.WriteBinary())});
        else if (extra.WriteValue)
            lines.append(TFormProperty{path, VariantValue(extra.WriteValue())});
    }
}

std::optional<TFormValue> TFormWriter::ScalarValue(const TObject* instance,
                                                   const TPropInfo& prop) const {
    const TTypeInfo& type = *prop.Type;
    // The property is read once, and each kind below converts that one value.
    const Variant raw = GetOrdOrRawProp(instance, prop);
    switch (type.Kind) {
        case TTypeKind::Integer: {
            const int value = raw.ToInt();
            if (IsDefaultOrdinal(prop, value))
                return std::nullopt;
            // A value that the type has a name for is written as that identifier rather than as a
            // number.
            if (auto name = type.IntToIdent(value))
                return TFormValue::FromIdentifier(*name);
            return TFormValue::FromInteger(value);
        }
        case TTypeKind::Int64:
            if (IsDefaultOrdinal(prop, raw.ToInt64()))
                return std::nullopt;
            return TFormValue::FromInteger(raw.ToInt64());
        case TTypeKind::Char: {
            const int code = raw.ToInt();
            if (IsDefaultOrdinal(prop, code))
                return std::nullopt;
            // Code 0 writes an empty string; code 65 gives the byte string "A", and code 233 a
            // WString through StringValue.
            return StringValue(code == 0 ? QString() : QString(QChar(char16_t(code))));
        }
        case TTypeKind::Enumeration: {
            // The raw value of an enumeration may arrive as a Boolean variant, so it is turned
            // into 0 or 1 before the default check; only the Boolean type itself is written as
            // True or False.
            const int ordinal = raw.Type() == TVarType::Boolean ? int(raw.ToBool()) : raw.ToInt();
            if (IsDefaultOrdinal(prop, ordinal))
                return std::nullopt;
            if (&type == &BooleanTypeInfo())
                return TFormValue::FromBoolean(ordinal != 0);
            return TFormValue::FromIdentifier(type.EnumName(ordinal));
        }
        case TTypeKind::Set: {
            const auto bits = quint32(raw.ToInt64());
            if (IsDefaultOrdinal(prop, bits))
                return std::nullopt;
            return TFormValue::FromSet(SetMembers(type, bits));
        }
        // No declared default is consulted for floats: 0 alone counts as default, and the value is
        // always written with the Extended kind.
        case TTypeKind::Float:
            if (raw.ToDouble() == 0)
                return std::nullopt;
            return TFormValue::FromFloat(raw.ToDouble());
        case TTypeKind::String:
            if (raw.ToString().isEmpty())
                return std::nullopt;
            return StringValue(raw.ToString());
        case TTypeKind::Variant:
            if (raw.IsUnassigned())
                return std::nullopt;
            return VariantValue(raw);
        case TTypeKind::Class:
        case TTypeKind::Method:
            break;
    }
    return std::nullopt;
}

// Only a published method of the root has a name that the reading window can bind again.
std::optional<TFormValue> TFormWriter::HandlerValue(const TMethod& method) const {
    // Nothing is written for a method without info or one bound to any object but the root.
    if (!method.Info || method.Data != FRoot)
        return std::nullopt;
    // The root must resolve the name back to this very method, so a handler whose name would bind
    // to another method is dropped.
    if (FRoot->MethodAddress(method.Info->Name) != method.Info)
        return std::nullopt;
    return TFormValue::FromIdentifier(method.Info->Name);
}

TFormValue TFormWriter::CollectionValue(TCollection* collection) const {
    QList<TFormItem> items;
    for (int i = 0; i < collection->Count(); ++i) {
        TFormItem item;
        // The order number goes out as the item holds it, and stays unset when the item has none;
        // the item's own properties take no prefix.
        item.Position = collection->Items(i)->OrderNumber();
        WriteProperties(collection->Items(i), QString(), item.Properties);
        items.append(item);
    }
    return TFormValue::FromCollection(items);
}

// The root itself is "Owner"; a component the root owns, or whose owner is unnamed, goes by its
// bare name; one owned by a component named Panel1 becomes "Panel1.Button1".
QString TFormWriter::ReferenceName(const TComponent* component) const {
    if (component == FRoot)
        return QStringLiteral("Owner");
    const TComponent* owner = component->Owner();
    if (!owner || owner == FRoot || owner->Name().isEmpty())
        return component->Name();
    return owner->Name() + "." + component->Name();
}

// Controls without a window first, then windowed ones, each in the order of insertion; then
// what else the container holds (a menu's items, the root's parentless components).
QList<TComponent*> TFormWriter::ChildrenOf(TComponent* container) const {
    // Only components that IsWritten accepts appear: owned by the root and no subcomponent. The
    // first pass takes controls without a window, the second windowed ones.
    QList<TComponent*> children;
    if (auto* control = dynamic_cast<TWinControl*>(container)) {
        for (bool windowed : {false, true}) {
            for (TControl* child : ChildControls(control)) {
                if (IsWritten(child) && (dynamic_cast<TWinControl*>(child) != nullptr) == windowed)
                    children.append(child);
            }
        }
    }
    // A container with nothing held adds an empty list.
    return children + FHeld.value(container);
}

// The root holds every component that it owns and that has no parent, a control too (one read
// from inside a timer's block); a parent that is no control holds its own (a menu its items).
void TFormWriter::CollectHeldComponents() {
    // Owned components are taken in ownership order. A parentless one goes under the root; a
    // parented non-control goes under its parent; a parented control is skipped here because
    // ChildrenOf reaches it through its container's controls.
    for (int i = 0; i < FRoot->ComponentCount(); ++i) {
        TComponent* owned = FRoot->Components(i);
        if (!IsWritten(owned))
            continue;
        const TComponent* parent = owned->GetParentComponent();
        if (!parent)
            FHeld[FRoot].append(owned);
        else if (!dynamic_cast<TControl*>(owned))
            FHeld[parent].append(owned);
    }
}

bool TFormWriter::IsWritten(const TComponent* component) const {
    return component->Owner() == FRoot && !IsSubComponent(component);
}

// A writer is built and dropped for each call, so FHeld is collected anew every time.
TFormObject WriteComponentTree(TComponent* root) {
    return TFormWriter(root).WriteRoot();
}

QByteArray WriteComponentToText(TComponent* root) {
    return PrintFormText(WriteComponentTree(root));
}
