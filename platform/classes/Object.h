#pragma once

// TObject and its metaclasses: class name, parent class, creation by class, and the table of
// published members through which form texts and the programs reach an object by name.
//
// The pattern: DV_CLASS(T) opens the class body; the .cpp holds one table, one short line per
// published member in published order.
//
//     DV_DEFINE_CLASS(TTimer, TComponent) {
//         c.Prop("Enabled", &TTimer::Enabled, &TTimer::SetEnabled).Default(true);
//         c.Prop("Interval", &TTimer::Interval, &TTimer::SetInterval).Default(1000);
//         c.Event("OnTimer", &TTimer::OnTimer);
//     }
//
// Prop: name, getter, setter (none: read-only); the getter's return type is the property's type
// (int, qint64, bool, double, QString, QChar, Variant, TDateTime, DV_ENUM, TSet, DV_INT_TYPE,
// TObject class pointer). Then .Default(v) (an ordinal without one is always written),
// .NotStored() or .Stored(&T::IsXStored). Form classes add c.Method (a handler stored forms
// name) and c.Field (a component field that reading fills in); an abstract class names its
// completion with c.MadeAs<T>(). A property published again keeps
// its base-class place; new ones follow the base class's. Controls publish what TControl leaves
// unpublished in place, by name: PublishControlProps(c, {"Font", "Hint"}) (platform/ui).

#include "platform/classes/Event.h"
#include "platform/classes/TypeInfo.h"
#include "platform/rtl/Variant.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeindex>

class TObject;
class TComponent;
class TCollection;
class TCollectionItem;
template <class T>
class TClassBuilder;

enum class TStoredKind { Always, Never, Condition };

struct TPropInfo {
    QString Name;
    const TTypeInfo* Type = nullptr;

    // Ordinal, float, string and Variant kinds: the raw value (ordinals as integers, a set as
    // its bit mask, a Boolean as bool, a char as its code, a float as double).
    std::function<Variant(const TObject*)> GetValue;
    std::function<void(TObject*, const Variant&)> SetValue;
    // Class kind.
    std::function<TObject*(const TObject*)> GetObject;
    std::function<void(TObject*, TObject*)> SetObject;
    // Method kind: Bind receives the receiver and one of its published methods (null clears).
    std::function<TMethod(const TObject*)> GetMethod;
    std::function<void(TObject*, TObject*, const TMethodInfo*)> SetMethod;
    std::type_index Signature = typeid(void);

    std::optional<qint64> Default;
    TStoredKind Stored = TStoredKind::Always;
    std::function<bool(const TObject*)> StoredCondition;

    bool IsWritable() const { return SetValue || SetObject || SetMethod; }
    bool IsStoredFor(const TObject* obj) const;
};

// A published component field of a form class: filled in when a component of its name is read.
struct TFieldInfo {
    QString Name;
    const TMetaClass& (*ClassTypeFn)() = nullptr;
    std::function<void(TObject*, TObject*)> SetValue;
};

struct TMethodInfo {
    QString Name;
    std::type_index Signature = typeid(void);  // void(Args...) of the handler
    std::shared_ptr<void> Invoker;             // std::function<void(TObject*, Args...)>
};

class TMetaClass {
  public:
    template <class T, class Base>
    static TMetaClass Make(const char* name, void (*describe)(TClassBuilder<T>&));
    static TMetaClass MakeRoot(const char* name);

    const QString& ClassName() const { return FName; }
    const TMetaClass* ClassParent() const { return FParent; }
    bool InheritsFrom(const TMetaClass& other) const;
    bool IsComponentClass() const;

    // Published properties in published order, inherited ones first.
    const QList<const TPropInfo*>& Properties() const { return FAllProps; }
    // Ignores the case of ASCII letters.
    const TPropInfo* FindProperty(const QString& name) const;
    // Own and inherited published methods, ignoring the case of ASCII letters.
    const TMethodInfo* FindMethod(const QString& name) const;
    // Own and inherited published fields, ignoring the case of ASCII letters.
    const TFieldInfo* FindField(const QString& name) const;
    QList<const TFieldInfo*> Fields() const;

    bool CanCreateComponent() const { return static_cast<bool>(FNewComponent); }
    TComponent* CreateComponent(TComponent* owner) const;
    TCollectionItem* CreateItem(TCollection* collection) const;

  private:
    template <class T>
    friend class TClassBuilder;

    void AddProperty(std::shared_ptr<TPropInfo> prop);
    void AddMethod(std::shared_ptr<TMethodInfo> method);
    void AddField(std::shared_ptr<TFieldInfo> field);
    void Finish();

    QString FName;
    const TMetaClass* FParent = nullptr;
    QList<std::shared_ptr<TPropInfo>> FOwnProps;
    QList<const TPropInfo*> FAllProps;
    QList<std::shared_ptr<TMethodInfo>> FMethods;
    QList<std::shared_ptr<TFieldInfo>> FFields;
    std::function<TComponent*(TComponent*)> FNewComponent;
    std::function<TCollectionItem*(TCollection*)> FNewItem;
};

class TObject {
  public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    static const TMetaClass& StaticClass();
    virtual const TMetaClass& ClassType() const { return StaticClass(); }

    QString ClassName() const { return ClassType().ClassName(); }
    bool InheritsFrom(const TMetaClass& meta) const { return ClassType().InheritsFrom(meta); }
    const TMethodInfo* MethodAddress(const QString& name) const {
        return ClassType().FindMethod(name);
    }
};

#define DV_CLASS(T)                                \
  public:                                          \
    static const TMetaClass& StaticClass();        \
    const TMetaClass& ClassType() const override { \
        return StaticClass();                      \
    }                                              \
                                                   \
  private:

#define DV_DEFINE_CLASS(T, Base)                                                       \
    static void DvDescribe_##T(TClassBuilder<T>& c);                                   \
    const TMetaClass& T::StaticClass() {                                               \
        static const TMetaClass meta = TMetaClass::Make<T, Base>(#T, &DvDescribe_##T); \
        return meta;                                                                   \
    }                                                                                  \
    static void DvDescribe_##T([[maybe_unused]] TClassBuilder<T>& c)

// The completion of a class whose constructor is open only to its descendants: what a stored form
// that names the class gets (c.MadeAs<TPlainInstance<T>>()).
template <class T>
class TPlainInstance final : public T {
  public:
    explicit TPlainInstance(TComponent* owner) : T(owner) {}
};

// ---------------------------------------------------------------------------------------------
// Implementation of the table builder.

namespace dv_detail {

template <class R>
constexpr bool IsObjectPointer =
    std::is_pointer_v<R>&& std::is_base_of_v<TObject, std::remove_pointer_t<R>>;

template <class R>
Variant ToRaw(const R& value) {
    using V = std::remove_cvref_t<R>;
    if constexpr (std::is_same_v<V, Variant>)
        return value;
    else if constexpr (std::is_same_v<V, bool>)
        return Variant(value);
    else if constexpr (std::is_same_v<V, QString>)
        return Variant(value);
    else if constexpr (std::is_same_v<V, QChar>)
        return Variant(int(value.unicode()));
    else if constexpr (std::is_same_v<V, double> || std::is_same_v<V, float>)
        return Variant(double(value));
    else if constexpr (std::is_same_v<V, TDateTime>)
        return Variant(value.Value);
    else if constexpr (std::is_same_v<V, qint64>)
        return Variant(value);
    else if constexpr (std::is_enum_v<V>)
        return Variant(int(static_cast<std::underlying_type_t<V>>(value)));
    else if constexpr (requires { value.Bits(); })
        return Variant(qint64(value.Bits()));
    else
        return Variant(int(value));
}

template <class V>
V FromRaw(const Variant& raw) {
    if constexpr (std::is_same_v<V, Variant>)
        return raw;
    else if constexpr (std::is_same_v<V, bool>)
        return raw.ToBool();
    else if constexpr (std::is_same_v<V, QString>)
        return raw.ToString();
    else if constexpr (std::is_same_v<V, QChar>)
        return QChar(char16_t(raw.ToInt()));
    else if constexpr (std::is_same_v<V, double> || std::is_same_v<V, float>)
        return V(raw.ToDouble());
    else if constexpr (std::is_same_v<V, TDateTime>)
        return TDateTime(raw.ToDouble());
    else if constexpr (std::is_same_v<V, qint64>)
        return raw.ToInt64();
    else if constexpr (std::is_enum_v<V>)
        return static_cast<V>(raw.ToInt());
    else if constexpr (requires { V::FromBits(0u); })
        return V::FromBits(quint32(raw.ToInt64()));
    else
        return V(raw.ToInt());
}

template <class V>
qint64 ToDefault(V value) {
    if constexpr (std::is_enum_v<V>)
        return qint64(static_cast<std::underlying_type_t<V>>(value));
    else if constexpr (requires { value.Bits(); })
        return qint64(value.Bits());
    else
        return qint64(value);
}

}  // namespace dv_detail

// Adjusts the property that the last Prop/Event call added.
class TPropBuilder {
  public:
    explicit TPropBuilder(TPropInfo& prop) : FProp(prop) {}

    template <class V>
    TPropBuilder& Default(V value) {
        FProp.Default = dv_detail::ToDefault(value);
        return *this;
    }
    TPropBuilder& NotStored() {
        FProp.Stored = TStoredKind::Never;
        return *this;
    }
    template <class C>
    TPropBuilder& Stored(bool (C::*condition)() const) {
        FProp.Stored = TStoredKind::Condition;
        FProp.StoredCondition = [condition](const TObject* obj) {
            return (static_cast<const C*>(obj)->*condition)();
        };
        return *this;
    }
    TPropBuilder& Type(const TTypeInfo& type) {
        FProp.Type = &type;
        return *this;
    }

  private:
    TPropInfo& FProp;
};

template <class T>
class TClassBuilder {
  public:
    explicit TClassBuilder(TMetaClass& meta) : FMeta(meta) {}

    template <class C, class R, class C2, class P>
    TPropBuilder Prop(const char* name, R (C::*get)() const, void (C2::*set)(P)) {
        auto prop = MakeProp<C, R>(name, get);
        using V = std::remove_cvref_t<P>;
        if constexpr (dv_detail::IsObjectPointer<V>) {
            prop->SetObject = [set](TObject* obj, TObject* value) {
                (static_cast<C2*>(static_cast<T*>(obj))->*set)(dynamic_cast<V>(value));
            };
        } else {
            prop->SetValue = [set](TObject* obj, const Variant& raw) {
                (static_cast<C2*>(static_cast<T*>(obj))->*set)(dv_detail::FromRaw<V>(raw));
            };
        }
        return Add(prop);
    }

    template <class C, class R>
    TPropBuilder Prop(const char* name, R (C::*get)() const) {
        return Add(MakeProp<C, R>(name, get));
    }

    template <class C, class... A>
    TPropBuilder Event(const char* name, ::TEvent<A...> C::*field) {
        auto prop = std::make_shared<TPropInfo>();
        prop->Name = name;
        prop->Type = &MethodTypeInfo();
        prop->Signature = typeid(void(A...));
        prop->GetMethod = [field](const TObject* obj) {
            return (static_cast<const C*>(static_cast<const T*>(obj))->*field).Method();
        };
        prop->SetMethod = [field](TObject* obj, TObject* receiver, const TMethodInfo* info) {
            auto& event = static_cast<C*>(static_cast<T*>(obj))->*field;
            if (!info) {
                event.Clear();
                return;
            }
            using Invoker = std::function<void(TObject*, A...)>;
            Invoker invoke = *static_cast<Invoker*>(info->Invoker.get());
            event.BindPublished(receiver, info,
                                [receiver, invoke](A... args) { invoke(receiver, args...); });
        };
        return Add(prop);
    }

    template <class C, class... A>
    void Method(const char* name, void (C::*method)(A...)) {
        auto info = std::make_shared<TMethodInfo>();
        info->Name = name;
        info->Signature = typeid(void(A...));
        using Invoker = std::function<void(TObject*, A...)>;
        info->Invoker = std::make_shared<Invoker>([method](TObject* self, A... args) {
            (static_cast<C*>(static_cast<T*>(self))->*method)(args...);
        });
        FMeta.AddMethod(info);
    }

    // A class that cannot be made as it stands (one with pure virtual members) is made as this
    // completion of it, which keeps the class's name and table, so that a stored form can name it.
    template <class TCompletion>
    void MadeAs() {
        static_assert(std::is_base_of_v<T, TCompletion> && !std::is_abstract_v<TCompletion>);
        FMeta.FNewComponent = [](TComponent* owner) -> TComponent* {
            return new TCompletion(owner);
        };
    }

    template <class C, class F>
    void Field(const char* name, F* C::*field) {
        static_assert(std::is_base_of_v<TObject, F>);
        auto info = std::make_shared<TFieldInfo>();
        info->Name = name;
        info->ClassTypeFn = &F::StaticClass;
        info->SetValue = [field](TObject* obj, TObject* value) {
            static_cast<C*>(static_cast<T*>(obj))->*field = dynamic_cast<F*>(value);
        };
        FMeta.AddField(info);
    }

  private:
    template <class C, class R>
    std::shared_ptr<TPropInfo> MakeProp(const char* name, R (C::*get)() const) {
        auto prop = std::make_shared<TPropInfo>();
        prop->Name = name;
        using V = std::remove_cvref_t<R>;
        if constexpr (dv_detail::IsObjectPointer<V>) {
            static TTypeInfo classType = [] {
                TTypeInfo t;
                t.Kind = TTypeKind::Class;
                t.ClassTypeFn = &std::remove_pointer_t<V>::StaticClass;
                return t;
            }();
            prop->Type = &classType;
            prop->GetObject = [get](const TObject* obj) -> TObject* {
                return (static_cast<const C*>(static_cast<const T*>(obj))->*get)();
            };
        } else {
            prop->Type = &TypeInfoOf<V>();
            prop->GetValue = [get](const TObject* obj) {
                return dv_detail::ToRaw(
                    (static_cast<const C*>(static_cast<const T*>(obj))->*get)());
            };
        }
        return prop;
    }

    TPropBuilder Add(std::shared_ptr<TPropInfo> prop) {
        TPropInfo& ref = *prop;
        FMeta.AddProperty(std::move(prop));
        return TPropBuilder(ref);
    }

    TMetaClass& FMeta;
};

template <class T, class Base>
TMetaClass TMetaClass::Make(const char* name, void (*describe)(TClassBuilder<T>&)) {
    TMetaClass meta;
    meta.FName = name;
    meta.FParent = &Base::StaticClass();
    if constexpr (!std::is_abstract_v<T> && std::is_constructible_v<T, TComponent*>)
        meta.FNewComponent = [](TComponent* owner) -> TComponent* { return ::new T(owner); };
    if constexpr (!std::is_abstract_v<T> && std::is_constructible_v<T, TCollection*>)
        meta.FNewItem = [](TCollection* owner) -> TCollectionItem* { return new T(owner); };
    TClassBuilder<T> builder(meta);
    describe(builder);
    meta.Finish();
    return meta;
}
