// How a parameter's value reaches SQLite: the storage class and the stored text for each kind.

#include "DataFixture.h"

#include "platform/data/Parameter.h"
#include "platform/data/SqliteDatabase.h"
#include "platform/data/SqliteStatement.h"

#include <sqlite3.h>

namespace {

// One case: the parameter's declared type and value, and what SQLite reports for the bound value
// as its storage class and as text.
struct TBindCase {
    TFieldType DataType;
    Variant Value;
    const char* StorageClass;  // as typeof() names it
    const char* Stored;        // the bound value as text
};

// kDay has only a date, so the cases expect it stored as a bare date. kNoon is stored with its
// time to the second.
const TDateTime kNoon = TDateTime::FromDateTime(QDateTime(QDate(2024, 3, 1), QTime(12, 30)));
const TDateTime kDay = TDateTime::FromDate(QDate(1999, 12, 31));

// A float type stores real even from the integer 7 or the text "1.25". Currency 12345 comes back
// as 1.2345, that is, divided by ten thousand. An integer type rounds 2.5 to 3. ftUnknown takes
// its storage from the value itself. A null binds as SQL null, whose text is empty.
const TBindCase kBindCases[] = {
    {TFieldType::ftFloat, 2.5, "real", "2.5"},
    {TFieldType::ftFloat, 7, "real", "7.0"},
    {TFieldType::ftFloat, "1.25", "real", "1.25"},
    {TFieldType::ftCurrency, Variant::FromCurrency(12345), "real", "1.2345"},
    {TFieldType::ftBCD, -0.5, "real", "-0.5"},
    {TFieldType::ftDate, kDay, "text", "1999-12-31"},
    {TFieldType::ftDateTime, kNoon, "text", "2024-03-01 12:30:00"},
    {TFieldType::ftDateTime, "2024-01-15", "text", "2024-01-15"},  // a text goes as it is
    {TFieldType::ftTimeStamp, kDay, "text", "1999-12-31"},
    {TFieldType::ftString, kNoon, "text", "2024-03-01 12:30:00"},
    {TFieldType::ftInteger, 2.5, "integer", "3"},
    {TFieldType::ftUnknown, 2.5, "real", "2.5"},
    {TFieldType::ftUnknown, kDay, "text", "1999-12-31"},
    {TFieldType::ftFloat, Variant::Null(), "null", ""},
};

// Lets gtest name a failing case by its numeric type and the value's text in place of a raw byte
// dump.
void PrintTo(const TBindCase& c, std::ostream* out) {
    *out << int(c.DataType) << " " << c.Value.ToString().toStdString();
}

class ParameterBinding : public DataFixture, public ::testing::WithParamInterface<TBindCase> {};

TEST_P(ParameterBinding, StoresTheValueAsItsDataTypeSays) {
    const TBindCase& c = GetParam();
    TParameter parameter(nullptr);
    parameter.SetDataType(c.DataType);
    parameter.SetValue(c.Value);
    TSqliteDatabase db(DatabasePath(), 1000);
    // The one parameter ?1 is read twice: once through typeof for its storage class, and once as
    // the value itself.
    TSqliteStatement stmt(db, QStringLiteral("select typeof(?1), ?1"));
    parameter.BindTo(stmt, 1);
    ASSERT_TRUE(stmt.Step());
    // sqlite3_column_text gives null for a SQL null. The lambda turns that into an empty string,
    // which the null case expects.
    const auto text = [&](int column) {
        const auto* chars =
            reinterpret_cast<const char*>(sqlite3_column_text(stmt.Handle(), column));
        return QString::fromUtf8(chars ? chars : "");
    };
    EXPECT_EQ(text(0), c.StorageClass);
    EXPECT_EQ(text(1), c.Stored);
}

// Each entry of kBindCases runs as a separate test.
INSTANTIATE_TEST_SUITE_P(Kinds, ParameterBinding, ::testing::ValuesIn(kBindCases));

}  // namespace
