// The data components as a stored data module reaches them: made by class, set by property
// name while loading, and opened only once loading ends.

#include "DataFixture.h"

#include "platform/classes/PropertyAccess.h"
#include "platform/data/DataSource.h"
#include "platform/data/Parameter.h"
#include "platform/data/WideStringField.h"

namespace {

template <class T>
T* Make(TComponent* owner, const QString& name) {
    auto* component = static_cast<T*>(T::StaticClass().CreateComponent(owner));
    component->SetName(name);
    component->SetLoading(true);
    return component;
}

class PublishedTest : public DataFixture {};

TEST_F(PublishedTest, ComponentsAreSetByNameAndOpenWhenLoadingEnds) {
    TComponent module(nullptr);
    auto* connection = Make<TADOConnection>(&module, QStringLiteral("ADOConnection"));
    // Every property is set by name from text, as stored in a form. Enumerations and booleans are
    // given by their names.
    SetPropValue(connection, QStringLiteral("ConnectionString"),
                 QStringLiteral("FILE NAME=") + UdlPath());
    SetPropValue(connection, QStringLiteral("LoginPrompt"), QStringLiteral("False"));
    SetPropValue(connection, QStringLiteral("Mode"), QStringLiteral("cmShareDenyNone"));
    SetPropValue(connection, QStringLiteral("ConnectOptions"), QStringLiteral("coAsyncConnect"));
    SetPropValue(connection, QStringLiteral("Provider"), QStringLiteral("Microsoft.Jet.OLEDB.4.0"));
    // Because the connection is loading, this only records Connected; the connection stays closed
    // until Loaded is called.
    SetPropValue(connection, QStringLiteral("Connected"), QStringLiteral("True"));

    auto* query = Make<TADOQuery>(&module, QStringLiteral("qryGetUserData"));
    SetObjectProp(query, QStringLiteral("Connection"), connection);
    SetPropValue(query, QStringLiteral("CursorType"), QStringLiteral("ctStatic"));
    // Parameters come before the text in a stored form and are kept as declared.
    auto* parameter = static_cast<TParameter*>(query->Parameters()->Add());
    SetPropValue(parameter, QStringLiteral("Name"), QStringLiteral("@UserLogin"));
    SetPropValue(parameter, QStringLiteral("DataType"), QStringLiteral("ftFixedChar"));
    // Size is given as an integer rather than text, and the setter must accept both.
    SetPropValue(parameter, QStringLiteral("Size"), 510);
    SetPropValue(parameter, QStringLiteral("Value"), QStringLiteral("admin"));
    query->SQL()->SetText(QStringLiteral("Select * from UserTable where UserLogin = :@UserLogin"));
    // Like Connected, Active is only recorded while loading.
    SetPropValue(query, QStringLiteral("Active"), QStringLiteral("True"));

    auto* source = Make<TDataSource>(&module, QStringLiteral("dtsGetMainData"));
    SetObjectProp(source, QStringLiteral("DataSet"), query);

    EXPECT_FALSE(connection->Connected());
    EXPECT_FALSE(query->Active());
    // Loaded is called in the order the components were made, connection first. Only after this
    // are the recorded Connected and Active expected to take effect.
    for (TComponent* component :
         {static_cast<TComponent*>(connection), static_cast<TComponent*>(query),
          static_cast<TComponent*>(source)})
        component->Loaded();

    EXPECT_TRUE(connection->Connected());
    EXPECT_TRUE(query->Active());
    EXPECT_EQ(query->Parameters()->Count(), 1);
    EXPECT_EQ(query->Parameters()->Params(0)->DataType(), TFieldType::ftFixedChar);
    // Enumerated properties read back as their names, not as numbers.
    EXPECT_EQ(GetPropValue(connection, QStringLiteral("Mode")),
              Variant(QStringLiteral("cmShareDenyNone")));
    EXPECT_EQ(GetPropValue(source, QStringLiteral("DataSet")),
              Variant(QStringLiteral("qryGetUserData")));
    EXPECT_EQ(GetPropValue(query, QStringLiteral("CursorType")),
              Variant(QStringLiteral("ctStatic")));
}

// Each field type must map to a class whose name matches the table. A field made from that class
// with no owner must report the same type.
TEST(FieldClasses, EachFieldTypeMakesItsClassByName) {
    const std::pair<TFieldType, const char*> classes[] = {
        {TFieldType::ftAutoInc, "TAutoIncField"},   {TFieldType::ftInteger, "TIntegerField"},
        {TFieldType::ftSmallint, "TSmallintField"}, {TFieldType::ftLargeint, "TLargeintField"},
        {TFieldType::ftString, "TStringField"},     {TFieldType::ftWideString, "TWideStringField"},
        {TFieldType::ftGuid, "TGuidField"},         {TFieldType::ftFloat, "TFloatField"},
        {TFieldType::ftBCD, "TBCDField"},           {TFieldType::ftBoolean, "TBooleanField"},
        {TFieldType::ftDateTime, "TDateTimeField"}, {TFieldType::ftDate, "TDateField"},
        {TFieldType::ftTime, "TTimeField"},         {TFieldType::ftBytes, "TBytesField"},
        {TFieldType::ftVarBytes, "TVarBytesField"}, {TFieldType::ftBlob, "TBlobField"},
        {TFieldType::ftMemo, "TMemoField"},
    };
    for (const auto& [type, name] : classes) {
        const TMetaClass& meta = TField::ClassForType(type);
        EXPECT_EQ(meta.ClassName(), QString::fromUtf8(name));
        // No owner is given, so the unique_ptr is the only thing that frees each field.
        std::unique_ptr<TComponent> field(meta.CreateComponent(nullptr));
        EXPECT_EQ(static_cast<TField*>(field.get())->DataType(), type) << name;
    }
    // A wide string field set by property name: Size from an integer, and FieldKind from its
    // enumeration name, which Calculated() must then report.
    std::unique_ptr<TComponent> field(TWideStringField::StaticClass().CreateComponent(nullptr));
    SetPropValue(field.get(), QStringLiteral("Size"), 50);
    SetPropValue(field.get(), QStringLiteral("FieldKind"), QStringLiteral("fkCalculated"));
    EXPECT_EQ(static_cast<TField*>(field.get())->Size(), 50);
    EXPECT_TRUE(static_cast<TField*>(field.get())->Calculated());
}

}  // namespace
