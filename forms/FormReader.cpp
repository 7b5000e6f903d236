/*
 * Reads a parsed form-text tree into an existing root component. The root gets a name that is
 * unique among the open windows and data modules. Each child block creates a component owned by
 * the root, parented to its enclosing block, and bound to the root's published field of the same
 * name; property lines are converted through type information into raw values, events and object
 * references. References wait as fixups until the whole tree is read. Those naming another module
 * wait process-wide in TModuleReferences until that module is open. A tracker cleans up after
 * components freed during reading, a failure unwinds the pending references, and a success sends
 * Loaded to each component.
 */
#include "forms/FormReader.h"

#include "forms/FormTextParser.h"
#include "platform/classes/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Forms.h"

#include <QHash>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Every conversion failure throws EPropertyError; ReadProperties then adds the owner and path of
// the line.
[[noreturn]] void InvalidValue() {
    throw EPropertyError("Invalid property value");
}

// Variant form of a value, for Variant properties and the lines a class reads itself.
Variant ValueToVariant(const TFormValue& value) {
    // An integer within int range comes back as int, a larger one as 64-bit (5 gives int,
    // 3000000000 gives qint64). A set comes back as text, so members akLeft and akTop give
    // "[akLeft,akTop]". Collections and binary data have no variant form and throw after the
    // switch.
    switch (value.Kind) {
        case TFormValueKind::Integer:
            if (value.Integer >= INT_MIN && value.Integer <= INT_MAX)
                return int(value.Integer);
            return value.Integer;
        case TFormValueKind::Float:
            switch (value.FloatKind) {
                case TFormFloatKind::Currency:
                    return Variant::FromCurrency(qint64(value.Float));
                case TFormFloatKind::Date:
                    return TDateTime(value.Float);
                default:
                    return value.Float;
            }
        case TFormValueKind::Identifier:
        case TFormValueKind::String:
        case TFormValueKind::WString:
            return value.Text;
        case TFormValueKind::False:
            return false;
        case TFormValueKind::True:
            return true;
        case TFormValueKind::Nil:
            return Variant();
        case TFormValueKind::Null:
            return Variant::Null();
        case TFormValueKind::Set:
            return "[" + value.Members.join(',') + "]";
        case TFormValueKind::List: {
            QList<Variant> items;
            for (const TFormValue& element : value.Elements)
                items.append(ValueToVariant(element));
            return items;
        }
        case TFormValueKind::Collection:
        case TFormValueKind::Binary:
            break;
    }
    InvalidValue();
}

// InvalidValue never returns, so no case falls through into the next.
Variant OrdinalValue(const TTypeInfo& type, const TFormValue& value) {
    switch (type.Kind) {
        case TTypeKind::Integer:
            if (value.Kind == TFormValueKind::Integer) {
                // Colours and the like are written as unsigned 32-bit patterns too.
                if (value.Integer < INT_MIN || value.Integer > UINT_MAX)
                    InvalidValue();
                // Values from INT_MIN up to UINT_MAX are accepted; one above INT_MAX is stored as
                // its 32-bit pattern, so 4294967295 is read as -1.
                return int(value.Integer);
            }
            if (value.Kind == TFormValueKind::Identifier) {
                // An identifier counts only if the property's type maps it to a number, for
                // example a named colour constant.
                if (auto named = type.IdentToInt(value.Text))
                    return *named;
            }
            InvalidValue();
        case TTypeKind::Int64:
            if (value.Kind != TFormValueKind::Integer)
                InvalidValue();
            return value.Integer;
        case TTypeKind::Char:
            if (!value.IsString() || value.Text.size() > 1)
                InvalidValue();
            // A char property takes a string of at most one character, and the empty string gives
            // 0.
            return value.Text.isEmpty() ? 0 : int(value.Text.at(0).unicode());
        default:
            InvalidValue();
    }
}

Variant EnumerationValue(const TTypeInfo& type, const TFormValue& value) {
    // A Boolean property accepts only the True and False tokens; any other enumeration looks these
    // tokens up by the names "True" and "False".
    if (&type == &BooleanTypeInfo()) {
        if (value.Kind == TFormValueKind::False || value.Kind == TFormValueKind::True)
            return value.Kind == TFormValueKind::True;
        InvalidValue();
    }
    QString name = value.Text;
    if (value.Kind == TFormValueKind::False || value.Kind == TFormValueKind::True)
        name = value.Kind == TFormValueKind::True ? "True" : "False";
    else if (value.Kind != TFormValueKind::Identifier)
        InvalidValue();
    const int ordinal = type.EnumValue(name);
    // A negative ordinal means the type has no such name.
    if (ordinal < 0)
        InvalidValue();
    return ordinal;
}

Variant SetValue(const TTypeInfo& type, const TFormValue& value) {
    if (value.Kind != TFormValueKind::Set)
        InvalidValue();
    quint32 bits = 0;
    // Each member sets the bit of its ordinal, so members with ordinals 0 and 2 give 5. An ordinal
    // of 32 or more cannot fit the 32 bits and throws, and the result goes out as qint64 so that
    // bit 31 stays positive.
    for (const QString& member : value.Members) {
        const int ordinal = type.ElementType->EnumValue(member);
        if (ordinal < 0 || ordinal >= 32)
            InvalidValue();
        bits |= quint32(1) << ordinal;
    }
    return qint64(bits);
}

// A single, currency or date value is no plain number: a currency holds the amount times 10000.
Variant FloatValue(const TFormValue& value) {
    // An integer is accepted as a float value, so 3 becomes 3.0.
    if (value.Kind == TFormValueKind::Float && value.FloatKind == TFormFloatKind::Extended)
        return value.Float;
    if (value.Kind == TFormValueKind::Integer)
        return double(value.Integer);
    InvalidValue();
}

// The raw value of a scalar property (see TPropInfo) from a value of the text.
Variant RawValue(const TTypeInfo& type, const TFormValue& value) {
    switch (type.Kind) {
        case TTypeKind::Integer:
        case TTypeKind::Int64:
        case TTypeKind::Char:
            return OrdinalValue(type, value);
        case TTypeKind::Enumeration:
            return EnumerationValue(type, value);
        case TTypeKind::Set:
            return SetValue(type, value);
        case TTypeKind::Float:
            return FloatValue(value);
        case TTypeKind::String:
            if (!value.IsString())
                InvalidValue();
            return value.Text;
        case TTypeKind::Variant:
            return ValueToVariant(value);
        // Class and method properties are routed elsewhere by ReadPublished; here they, and extra
        // properties typed so, throw.
        case TTypeKind::Class:
        case TTypeKind::Method:
            break;
    }
    InvalidValue();
}

bool IsSubComponent(const TObject* object) {
    const auto* component = dynamic_cast<const TComponent*>(object);
    return component && component->ComponentStyle().Contains(TComponentStyleMember::csSubComponent);
}

// The object that a step of a dotted path reaches: a sub-object, never a reference to another
// component.
TPersistent* StepInto(TObject* instance, const QString& name) {
    const TPropInfo& prop = RequirePropInfo(instance, name);
    if (prop.Type->Kind != TTypeKind::Class)
        throw EPropertyError("Invalid property path");
    TObject* object = prop.GetObject(instance);
    auto* persistent = dynamic_cast<TPersistent*>(object);
    if (!persistent || (dynamic_cast<TComponent*>(object) && !IsSubComponent(object)))
        throw EPropertyError("Invalid property path");
    return persistent;
}

void ReadExtraProperty(TPersistent* instance, const QString& name, const TFormValue& value) {
    // Extra properties are matched case-insensitively, and only the first match reads the value. A
    // binary value needs a binary reader; any other value needs a value reader, which gets the raw
    // value when the extra property declares a type and a variant otherwise.
    QList<TExtraProperty> extras;
    instance->DefineProperties(extras);
    for (const TExtraProperty& extra : extras) {
        if (!SameText(extra.Name, name))
            continue;
        if (value.Kind == TFormValueKind::Binary) {
            if (!extra.ReadBinary)
                InvalidValue();
            extra.ReadBinary(value.Bytes);
        } else {
            if (!extra.ReadValue)
                InvalidValue();
            extra.ReadValue(extra.Type ? RawValue(*extra.Type, value) : ValueToVariant(value));
        }
        return;
    }
    throw EPropertyError("Property %s does not exist", {name});
}

// Errors name the object by its component name, falling back to the class name for collection
// items, sub-objects and unnamed components.
QString LineOwnerName(const TPersistent* instance) {
    const auto* component = dynamic_cast<const TComponent*>(instance);
    if (component && !component->Name().isEmpty())
        return component->Name();
    return instance->ClassName();
}

// ---------------------------------------------------------------------------------------------
// References of the form Module.Component that wait for their module, process-wide.

class TModuleReferences : public TComponent {
  public:
    // Root is the window whose reading added the entry, so that DropFor can forget its entries
    // when that reading fails.
    struct TEntry {
        TObject* Instance;
        const TPropInfo* Prop;
        QString Module;
        QString Component;
        TComponent* LineOwner;
        TComponent* Root;
    };

    // The single static instance has no owner; it lives for the whole process.
    TModuleReferences() : TComponent(nullptr) {}

    void Add(const TEntry& entry) {
        // Watching both the line owner and the root lets Notification drop an entry when either is
        // freed.
        FreeNotification(entry.LineOwner);
        FreeNotification(entry.Root);
        FEntries.append(entry);
    }

    void DropFor(const TComponent* root) {
        FEntries.removeIf([root](const TEntry& e) { return e.Root == root; });
    }

    void Resolve() {
        QList<TEntry> waiting;
        // FEntries is emptied before the loop; entries whose module is not open yet go back at the
        // end and wait for a later call, while the others are dropped whether or not a target was
        // set.
        const QList<TEntry> entries = std::exchange(FEntries, {});
        for (const TEntry& entry : entries) {
            TComponent* module = FindOpenModule(entry.Module);
            if (!module) {
                waiting.append(entry);
                continue;
            }
            // A module without that component leaves the reference empty.
            if (TComponent* target = module->FindComponent(entry.Component))
                SetReference(entry, target);
        }
        FEntries.append(waiting);
    }

  protected:
    // An entry whose line owner or root is being freed is forgotten, so it never writes into a
    // destroyed object.
    void Notification(TComponent* component, TOperation operation) override {
        TComponent::Notification(component, operation);
        if (operation != TOperation::opRemove)
            return;
        FEntries.removeIf([component](const TEntry& e) {
            return e.LineOwner == component || e.Root == component;
        });
    }

  private:
    static TComponent* FindOpenModule(const QString& name);

    static void SetReference(const TEntry& entry, TComponent* target) {
        // A target of a class that the property cannot hold is ignored, leaving the property
        // unchanged.
        if (!target->InheritsFrom(*entry.Prop->Type->ClassType()))
            return;
        entry.Prop->SetObject(entry.Instance, target);
    }

    QList<TEntry> FEntries;
};

// The windows and data modules of the process that names are made unique among and that
// Module.Component references are resolved against.
QList<TComponent*> OpenModules() {
    // Forms come first, then data modules, both in the order that Screen keeps.
    QList<TComponent*> modules;
    for (int i = 0; i < Screen->FormCount(); ++i)
        modules.append(Screen->Forms(i));
    for (int i = 0; i < Screen->DataModuleCount(); ++i)
        modules.append(Screen->DataModules(i));
    return modules;
}

TComponent* TModuleReferences::FindOpenModule(const QString& name) {
    // The first module whose name matches case-insensitively wins.
    for (TComponent* module : OpenModules()) {
        if (SameText(module->Name(), name))
            return module;
    }
    return nullptr;
}

TModuleReferences& ModuleReferences() {
    // The static is built on first use and is shared by every reader in the process.
    static TModuleReferences references;
    return references;
}

// From the TabOrder values read, so that the show handler already finds the order designed.
void RebuildTabOrder(TComponent* component) {
    // Only windowed controls keep a tab list; other components are skipped.
    if (auto* control = dynamic_cast<TWinControl*>(component))
        control->FixupTabList();
}

// A failure of the show handler goes to the application's error report (the window runs its
// handlers so) and reading goes on.
void ShowIfVisible(TCustomForm* form) {
    // A design stored visible is shown here, once its properties are read.
    if (form->Visible() && !form->Showing())
        form->Show();
}

int MulDiv(int value, int numerator, int denominator) {
    // The result is rounded to the nearest value: MulDiv(-11, 120, 96) is -13.75, which becomes
    // -14.
    return int(std::lround(double(value) * numerator / denominator));
}

// A design laid out with another text height or pixel density fits this screen.
void ScaleToScreen(TCustomForm* form) {
    const int stored = form->StoredTextHeight();
    const int current = form->TextHeight();
    // A design without a stored text height, or one matching this screen, is left as it is, and
    // then its font is not adjusted for pixel density either.
    if (stored <= 0 || stored == current)
        return;
    for (int i = 0; i < form->ControlCount(); ++i)
        form->Controls(i)->ScaleBy(current, stored);
    const int density = Screen->PixelsPerInch();
    if (form->PixelsPerInch() > 0 && form->PixelsPerInch() != density) {
        // Example: a font height of -11 designed at 96 pixels per inch becomes -14 at 120.
        form->Font()->SetHeight(MulDiv(form->Font()->Height(), density, form->PixelsPerInch()));
        form->SetPixelsPerInch(density);
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------

struct TFormReader::TFixup {
    // Reference holds the text of the line as written; it is resolved only after the whole tree is
    // read, so that references may point forward.
    TObject* Instance;
    const TPropInfo* Prop;
    QString Reference;
    TComponent* LineOwner;
};

// Watches the components that reading created, so that one freed on a failure leaves no
// dangling entry, and no window field pointing at it, behind.
class TFormReader::TTracker : public TComponent {
  public:
    // The tracker has no owner; the reader deletes it in its destructor.
    explicit TTracker(TFormReader& reader) : TComponent(nullptr), FReader(reader) {}

    void Watch(TComponent* component) { FreeNotification(component); }
    void WatchField(TComponent* component, const TFieldInfo* field) {
        FFields.insert(component, field);
    }

  protected:
    void Notification(TComponent* component, TOperation operation) override {
        TComponent::Notification(component, operation);
        if (operation != TOperation::opRemove)
            return;
        // When a watched component is freed, the root's field is reset to null, the component
        // leaves FLoaded, FFreed remembers it so that it gets no Loaded call, and the fixups its
        // lines added are dropped.
        if (const TFieldInfo* field = FFields.take(component))
            field->SetValue(FReader.FRoot, nullptr);
        FReader.FLoaded.removeAll(component);
        FReader.FFreed.insert(component);
        FReader.FFixups.removeIf([component](const TFixup& f) { return f.LineOwner == component; });
    }

  private:
    TFormReader& FReader;
    QHash<TComponent*, const TFieldInfo*> FFields;
};

TFormReader::TFormReader(TComponent* root) : FRoot(root), FTracker(new TTracker(*this)) {}

TFormReader::~TFormReader() {
    delete FTracker;
}

// A failure drops this reading's fixups and waiting module references and clears the loading marks
// before it is rethrown. On success, Loaded runs while the marks are still set, the marks are then
// cleared, and finally every waiting module reference in the process is retried, including those
// that name this root.
void TFormReader::ReadRoot(const TFormObject& tree) {
    try {
        ReadRootBlock(tree);
    } catch (...) {
        FFixups.clear();
        ModuleReferences().DropFor(FRoot);
        ClearLoadingMarks();
        throw;
    }
    NotifyLoaded();
    ClearLoadingMarks();
    ResolveModuleReferences();
}

void TFormReader::ReadRootBlock(const TFormObject& tree) {
    // The root is named before anything else is read, and the loading mark is set before the first
    // property.
    SetUniqueRootName(tree.Name);
    FRoot->SetLoading(true);
    ReadProperties(FRoot, tree.Properties, FRoot);
    for (const TFormObject& child : tree.Children)
        ReadComponent(child, FRoot);
    // Local references are resolved only after every child exists, and the window is finished
    // last.
    FixupLocalReferences();
    FinishWindow();
}

TComponent* TFormReader::ReadComponent(const TFormObject& block, TComponent* enclosing) {
    const TMetaClass& meta = FindComponentClass(block.ClassName);
    // Every component is owned by the root, whatever block it is nested in; the enclosing
    // component only becomes its parent.
    TComponent* component = meta.CreateComponent(FRoot);
    // The component is watched before anything can throw, so deleting it on failure also clears
    // its field and its fixups.
    FTracker->Watch(component);
    try {
        component->SetLoading(true);
        SetParentOf(component, enclosing);
        // The name is set before the field is bound, because the field is looked up by the
        // component's name.
        component->SetName(block.Name);
        AssignPublishedField(component);
        ReadProperties(component, block.Properties, component);
        for (const TFormObject& child : block.Children)
            ReadComponent(child, component);
        RebuildTabOrder(component);
        // A stored position moves the component to that index among the children of its enclosing
        // component.
        if (block.Position)
            enclosing->ChangeChildOrder(component, *block.Position);
    } catch (...) {
        delete component;
        throw;
    }
    // A component joins FLoaded only after its whole block is read, so children are listed before
    // their parents.
    FLoaded.append(component);
    return component;
}

void TFormReader::SetUniqueRootName(const QString& storedName) {
    // An empty stored name keeps the root's present name.
    if (storedName.isEmpty())
        return;
    QList<TComponent*> modules = OpenModules();
    if (!modules.contains(FRoot))
        modules.append(FRoot);
    auto taken = [&modules](const QString& name) {
        return std::any_of(modules.begin(), modules.end(),
                           [&name](TComponent* m) { return SameText(m->Name(), name); });
    };
    QString name = storedName;
    // The root itself is in the list, so its present name counts as taken. Example: with "frmMain"
    // taken, the root becomes "frmMain_1", or "frmMain_2" if that is taken as well.
    for (int counter = 1; taken(name); ++counter)
        name = Format("%s_%d", {storedName, counter});
    FRoot->SetName(name);
}

void TFormReader::SetParentOf(TComponent* component, TComponent* enclosing) {
    component->SetParentComponent(enclosing);
}

void TFormReader::FinishWindow() {
    // Only a window gets its tab order rebuilt, is shown if stored visible, and is scaled; other
    // roots are left as read.
    auto* form = dynamic_cast<TCustomForm*>(FRoot);
    if (!form)
        return;
    RebuildTabOrder(form);
    ShowIfVisible(form);
    ScaleToScreen(form);
}

const TMetaClass& TFormReader::FindComponentClass(const QString& className) const {
    // The classes of the root's published fields are tried first, so a window can read a class
    // that it declares a field of even if that class is not in the registry; the global registry
    // comes second.
    for (const TFieldInfo* field : FRoot->ClassType().Fields()) {
        const TMetaClass& meta = field->ClassTypeFn();
        if (SameText(meta.ClassName(), className) && meta.CanCreateComponent())
            return meta;
    }
    const TMetaClass* meta = GetClass(className);
    if (!meta || !meta->IsComponentClass() || !meta->CanCreateComponent())
        throw EClassNotFound("Class %s not found", {className});
    return *meta;
}

void TFormReader::AssignPublishedField(TComponent* component) {
    const TFieldInfo* field = FRoot->ClassType().FindField(component->Name());
    // A component whose class does not fit the field of its name leaves that field unset.
    if (!field || !component->InheritsFrom(field->ClassTypeFn()))
        return;
    field->SetValue(FRoot, component);
    // Recording the field lets the tracker reset it to null if the component is freed.
    FTracker->WatchField(component, field);
}

void TFormReader::ReadProperties(TPersistent* instance, const QList<TFormProperty>& lines,
                                 TComponent* lineOwner) {
    for (const TFormProperty& line : lines) {
        try {
            ReadProperty(instance, line, lineOwner);
        } catch (const EReadError&) {
            throw;
        } catch (const Exception& e) {
            // Example message: "Error reading Button1.Font.Height: Invalid property value".
            throw EReadError("Error reading %s%s%s: %s",
                             {LineOwnerName(instance), ".", line.Path, e.Message()});
        }
    }
}

void TFormReader::ReadProperty(TPersistent* instance, const TFormProperty& line,
                               TComponent* lineOwner) {
    // Every step of the path except the last steps into a sub-object; the last is a published
    // property or, failing that, an extra one.
    const QStringList steps = line.Path.split('.');
    TPersistent* target = instance;
    for (qsizetype i = 0; i + 1 < steps.size(); ++i)
        target = StepInto(target, steps.at(i));
    const QString& name = steps.last();
    const TPropInfo* prop = GetPropInfo(target, name);
    if (!prop) {
        ReadExtraProperty(target, name, line.Value);
        return;
    }
    ReadPublished(target, *prop, line.Value, lineOwner);
}

void TFormReader::ReadPublished(TObject* instance, const TPropInfo& prop, const TFormValue& value,
                                TComponent* lineOwner) {
    // A property without a setter is accepted only if it holds a class-typed sub-component.
    if (!prop.IsWritable() &&
        !(prop.Type->Kind == TTypeKind::Class && IsSubComponent(prop.GetObject(instance))))
        throw EPropertyError("Property is read-only");
    switch (prop.Type->Kind) {
        case TTypeKind::Class:
            ReadObject(instance, prop, value, lineOwner);
            return;
        case TTypeKind::Method:
            ReadEvent(instance, prop, value);
            return;
        default:
            SetRawProp(instance, prop, RawValue(*prop.Type, value));
    }
}

void TFormReader::ReadObject(TObject* instance, const TPropInfo& prop, const TFormValue& value,
                             TComponent* lineOwner) {
    // A collection value is read into the collection that the property already holds.
    if (value.Kind == TFormValueKind::Collection) {
        ReadCollection(instance, prop, value, lineOwner);
        return;
    }
    const TMetaClass* declared = prop.Type->ClassType();
    // Other object values need a component class and a setter; nil clears the property at once.
    if (!declared || !declared->IsComponentClass() || !prop.SetObject)
        InvalidValue();
    if (value.Kind == TFormValueKind::Nil) {
        prop.SetObject(instance, nullptr);
        return;
    }
    if (value.Kind != TFormValueKind::Identifier)
        InvalidValue();
    // Resolved once the whole text is read; a name that nothing bears leaves it empty.
    FFixups.append(TFixup{instance, &prop, value.Text, lineOwner});
}

void TFormReader::ReadCollection(TObject* instance, const TPropInfo& prop, const TFormValue& value,
                                 TComponent* lineOwner) {
    auto* collection = dynamic_cast<TCollection*>(prop.GetObject(instance));
    if (!collection)
        InvalidValue();
    // An empty item list leaves the existing items alone; otherwise the collection is cleared and
    // rebuilt in the stored order.
    if (value.Items.isEmpty())
        return;
    collection->Clear();
    for (const TFormItem& item : value.Items) {
        TCollectionItem* added = collection->Add();
        added->SetOrderNumber(item.Position);
        // Item lines keep the block's line owner, so their fixups are dropped if that component is
        // freed.
        ReadProperties(added, item.Properties, lineOwner);
    }
}

void TFormReader::ReadEvent(TObject* instance, const TPropInfo& prop, const TFormValue& value) {
    if (value.Kind == TFormValueKind::Nil) {
        SetMethodProp(instance, prop, nullptr, nullptr);
        return;
    }
    if (value.Kind != TFormValueKind::Identifier)
        InvalidValue();
    // The handler must be a published method of the root, and the root becomes the object the
    // event calls.
    const TMethodInfo* method = FRoot->MethodAddress(value.Text);
    if (!method)
        InvalidValue();
    SetMethodProp(instance, prop, FRoot, method);
}

void TFormReader::FixupLocalReferences() {
    // The list is taken out before the loop, leaving it empty once local resolution is done.
    const QList<TFixup> fixups = std::exchange(FFixups, {});
    for (const TFixup& fixup : fixups) {
        const qsizetype dot = fixup.Reference.indexOf('.');
        const QString first = fixup.Reference.left(dot);
        // A dotted reference whose first part is neither a component of the root nor "Owner" names
        // another module. For example, "dmMain.qryList" waits for a module called dmMain.
        if (dot >= 0 && !FRoot->FindComponent(first) && !SameText(first, u"Owner")) {
            ModuleReferences().Add({fixup.Instance, fixup.Prop, first, fixup.Reference.mid(dot + 1),
                                    fixup.LineOwner, FRoot});
            continue;
        }
        TComponent* target = FindLocalComponent(fixup.Reference);
        // A name that no component bears, or a component of the wrong class, leaves the property
        // unchanged.
        if (target && target->InheritsFrom(*fixup.Prop->Type->ClassType()))
            fixup.Prop->SetObject(fixup.Instance, target);
    }
}

// "A.B" names B inside A; "Owner" stands for the window itself, as the writer writes it.
TComponent* TFormReader::FindLocalComponent(const QString& reference) const {
    // Example: "Owner.Panel1" first reaches the root, because the root owns no component called
    // Owner, and then finds Panel1 there. "Owner" counts only as the first part and only when no
    // component bears that name.
    TComponent* current = FRoot;
    bool first = true;
    for (const QString& part : reference.split('.')) {
        TComponent* next = current->FindComponent(part);
        if (!next && first && SameText(part, u"Owner"))
            next = FRoot;
        if (!next)
            return nullptr;
        current = next;
        first = false;
    }
    return current;
}

void TFormReader::NotifyLoaded() {
    // The root goes first, then the components in FLoaded order. Iterating a copy lets a Loaded
    // call free components, which the tracker removes from FLoaded, and FFreed skips them.
    FRoot->Loaded();
    const QList<TComponent*> loaded = FLoaded;
    for (TComponent* component : loaded) {
        if (!FFreed.contains(component))
            component->Loaded();
    }
}

void TFormReader::ClearLoadingMarks() {
    // The marks are cleared for the root and for every component that finished reading.
    FRoot->SetLoading(false);
    for (TComponent* component : FLoaded)
        component->SetLoading(false);
}

void ReadComponentFromText(const QByteArray& text, TComponent* root) {
    // A parse error is thrown before the root is touched.
    const TFormObject tree = ParseFormText(text);
    // The temporary reader is destroyed after reading, taking its tracker with it.
    TFormReader(root).ReadRoot(tree);
}

void ResolveModuleReferences() {
    // Retries every waiting Module.Component reference in the process, for example after another
    // module has been opened.
    ModuleReferences().Resolve();
}
