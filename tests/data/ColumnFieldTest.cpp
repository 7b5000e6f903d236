// Which field class each kind of column gets, and the designer's column kind codes on top of it.

#include "DataFixture.h"

#include "platform/data/BytesField.h"
#include "platform/data/DateTimeField.h"
#include "platform/data/Field.h"
#include "platform/data/Fields.h"
#include "platform/data/IntegerField.h"
#include "platform/data/StringField.h"

namespace {

struct TColumnCase {
    const char* Declared;  // empty: the counter
    const char* ClassName;
    TFieldType DataType;
    // The expected Size: the declared length for text and bytes, 38 for the GUID, 4 for currency,
    // and the scale for decimal, so 2 for decimal(10,2); otherwise 0.
    int Size;
    int KindCode;  // the first of TIntegerField, TStringField, TDateTimeField, TBytesField, TField
};

// Row i describes column ci of the test table, so the order here is the column order. The rows
// show "text(30)" with a length becoming a wide string and bare "text" becoming a memo.
const TColumnCase kColumns[] = {
    {"", "TAutoIncField", TFieldType::ftAutoInc, 0, 0},
    {"int", "TIntegerField", TFieldType::ftInteger, 0, 0},
    {"integer", "TIntegerField", TFieldType::ftInteger, 0, 0},
    {"smallint", "TSmallintField", TFieldType::ftSmallint, 0, 0},
    {"byte", "TSmallintField", TFieldType::ftSmallint, 0, 0},
    {"bigint", "TLargeintField", TFieldType::ftLargeint, 0, 4},
    {"varchar(50)", "TWideStringField", TFieldType::ftWideString, 50, 1},
    {"VARCHAR ( 12 )", "TWideStringField", TFieldType::ftWideString, 12, 1},
    {"char(10)", "TWideStringField", TFieldType::ftWideString, 10, 1},
    {"nvarchar(80)", "TWideStringField", TFieldType::ftWideString, 80, 1},
    {"text(30)", "TWideStringField", TFieldType::ftWideString, 30, 1},
    {"uniqueidentifier", "TGuidField", TFieldType::ftGuid, 38, 1},
    {"datetime", "TDateTimeField", TFieldType::ftDateTime, 0, 2},
    {"date", "TDateField", TFieldType::ftDate, 0, 2},
    {"time", "TTimeField", TFieldType::ftTime, 0, 2},
    {"binary(1)", "TBytesField", TFieldType::ftBytes, 1, 3},
    {"varbinary(8)", "TVarBytesField", TFieldType::ftVarBytes, 8, 3},
    {"longtext", "TMemoField", TFieldType::ftMemo, 0, 4},
    {"memo", "TMemoField", TFieldType::ftMemo, 0, 4},
    {"text", "TMemoField", TFieldType::ftMemo, 0, 4},
    {"blob", "TBlobField", TFieldType::ftBlob, 0, 4},
    {"longbinary", "TBlobField", TFieldType::ftBlob, 0, 4},
    {"yesno", "TBooleanField", TFieldType::ftBoolean, 0, 4},
    {"bit", "TBooleanField", TFieldType::ftBoolean, 0, 4},
    {"float", "TFloatField", TFieldType::ftFloat, 0, 4},
    {"double", "TFloatField", TFieldType::ftFloat, 0, 4},
    {"real", "TFloatField", TFieldType::ftFloat, 0, 4},
    {"currency", "TBCDField", TFieldType::ftBCD, 4, 4},
    {"decimal(10,2)", "TBCDField", TFieldType::ftBCD, 2, 4},
};

// Returns the index of the first class in the list that the field inherits from, so the more
// special classes are asked first and TField gives 4. Traced: TLargeintField gets 4, so it is no
// TIntegerField, while TGuidField gets 1 as a TStringField.
int KindCode(const TField* field) {
    const TMetaClass* classes[] = {&TIntegerField::StaticClass(), &TStringField::StaticClass(),
                                   &TDateTimeField::StaticClass(), &TBytesField::StaticClass(),
                                   &TField::StaticClass()};
    for (int code = 0; code < 5; ++code) {
        if (field->InheritsFrom(*classes[code]))
            return code;
    }
    return -1;
}

class ColumnFieldTest : public DataFixture {};

TEST_F(ColumnFieldTest, EachColumnKindGetsItsFieldClassAndSize) {
    // The key column is written out by hand, so row 0's empty declaration is never used and the
    // loop starts at 1.
    QStringList columns = {QStringLiteral("c0 INTEGER PRIMARY KEY AUTOINCREMENT")};
    for (size_t i = 1; i < std::size(kColumns); ++i)
        columns << QStringLiteral("c%1 %2").arg(i).arg(QString::fromUtf8(kColumns[i].Declared));
    Exec(QStringLiteral("create table Kinds (%1)").arg(columns.join(u',')));
    // The condition matches no row, so only the fields built for the columns are checked.
    TADOQuery* query = Open(QStringLiteral("Select* from Kinds where c0 is null"));
    ASSERT_EQ(query->FieldCount(), int(std::size(kColumns)));
    for (int i = 0; i < query->FieldCount(); ++i) {
        const TColumnCase& c = kColumns[i];
        const TField* field = query->Fields()->Fields(i);
        EXPECT_EQ(field->ClassName(), QString::fromUtf8(c.ClassName)) << c.Declared;
        EXPECT_EQ(field->DataType(), c.DataType) << c.Declared;
        EXPECT_EQ(field->Size(), c.Size) << c.Declared;
        EXPECT_EQ(KindCode(field), c.KindCode) << c.Declared;
        EXPECT_EQ(field->FieldName(), QStringLiteral("c%1").arg(i));
        // Field numbers count from 1 while the index counts from 0.
        EXPECT_EQ(field->FieldNo(), i + 1);
    }
}

// The accented column name is reached through FieldByName. The field is a TStringField by
// inheritance, but its own class is another, which the table lists as TWideStringField.
TEST_F(ColumnFieldTest, TextColumnIsWideStringNotStringItself) {
    Exec(QStringLiteral("alter table Document add [Név] varchar(50)"));
    TADOQuery* query = Open(QStringLiteral("Select * from Document where DocumentID is null"));
    const TField* field = query->FieldByName(QStringLiteral("Név"));
    EXPECT_TRUE(field->InheritsFrom(TStringField::StaticClass()));
    EXPECT_NE(&field->ClassType(), &TStringField::StaticClass());
}

TEST_F(ColumnFieldTest, ComputedColumnsTakeTheKindOfTheirValue) {
    // Columns without a declared type are expected to take their class from the value's kind, and
    // the null column is read as wide text.
    TADOQuery* query = Open(QStringLiteral("select 1, 2.5, 'x', x'00', null"));
    const char* expected[] = {"TIntegerField", "TFloatField", "TWideStringField", "TBlobField",
                              "TWideStringField"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(query->Fields()->Fields(i)->ClassName(), QString::fromUtf8(expected[i]));
}

// Values go in as named parameters. Traced: the binary(1) column given 1 reads as 1 and "1", and
// yesno 1 reads "True". Currency 12.3456 reads scaled to 123456, keeping four decimal places as an
// integer.
TEST_F(ColumnFieldTest, ValuesReadThroughEachClass) {
    Exec(
        QStringLiteral("create table V (i int, s varchar(5), d datetime, b binary(1), m longtext, "
                       "y yesno, f float, c currency)"));
    Exec(QStringLiteral("insert into V values (:i, :s, :d, :b, :m, :y, :f, :c)"),
         {{"i", 42},
          {"s", "Győr"},
          {"d", "2024-03-01"},
          {"b", 1},
          {"m", "object X\r\nend"},
          {"y", 1},
          {"f", 2.5},
          {"c", 12.3456}});
    TADOQuery* q = Open(QStringLiteral("select * from V"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("i"))->Value(), Variant(42));
    EXPECT_EQ(q->FieldByName(QStringLiteral("s"))->AsString(), QStringLiteral("Győr"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("d"))->AsDateTime().Date(), QDate(2024, 3, 1));
    EXPECT_EQ(q->FieldByName(QStringLiteral("b"))->Value(), Variant(1));
    EXPECT_EQ(q->FieldByName(QStringLiteral("b"))->AsString(), QStringLiteral("1"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("m"))->AsString(), QStringLiteral("object X\r\nend"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("y"))->AsString(), QStringLiteral("True"));
    EXPECT_DOUBLE_EQ(q->FieldByName(QStringLiteral("f"))->AsFloat(), 2.5);
    EXPECT_EQ(q->FieldByName(QStringLiteral("c"))->Value().ToCurrencyScaled(), 123456);
}

// Other programs write what they like: an integer column may hold a real number, a date column
// a date in another form. Each is shown as it is stored, never as another value.
TEST_F(ColumnFieldTest, ValuesOfAnotherKindReadAsTheyAreStored) {
    Exec(QStringLiteral("create table W (i int, d datetime)"));
    struct TCase {
        const char* Sql;  // the values of i and d
        Variant Number;
        QString NumberText;
        QString DateText;
    };
    // Traced: 12.5 in the integer column stays 12.5, and -7.0 reads as the integer -7.
    // 9007199254740993, too large for a double to hold exactly, reads back unchanged as a 64-bit
    // integer. None of the date texts is in the stored form, so each reads as itself and
    // AsDateTime throws.
    const TCase cases[] = {
        {"12.5, ''", Variant(12.5), FloatToStr(12.5), QString()},
        {"1.23456789012346e+19, '01.03.2024'", Variant(1.23456789012346e+19),
         FloatToStr(1.23456789012346e+19), QStringLiteral("01.03.2024")},
        {"-7.0, '2024-3-1'", Variant(-7), QStringLiteral("-7"), QStringLiteral("2024-3-1")},
        {"9007199254740993, 'nem dátum'", Variant(qint64(9007199254740993)),
         QStringLiteral("9007199254740993"), QStringLiteral("nem dátum")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Sql);
        // Emptying the table first leaves each case's row as the only one read.
        Exec(QStringLiteral("delete from W"));
        Exec(QStringLiteral("insert into W values (%1)").arg(QString::fromUtf8(c.Sql)));
        TADOQuery* q = Open(QStringLiteral("select * from W"));
        const TField* number = q->FieldByName(QStringLiteral("i"));
        EXPECT_EQ(number->Value(), c.Number);
        EXPECT_EQ(number->AsString(), c.NumberText);
        const TField* date = q->FieldByName(QStringLiteral("d"));
        EXPECT_EQ(date->Value(), Variant(c.DateText));
        EXPECT_EQ(date->AsString(), c.DateText);
        EXPECT_THROW(date->AsDateTime(), EConvertError);
        // The query is closed before the next case changes the table and opens it again.
        q->Close();
    }
}

// Traced for an integer, a text and a date column: each null reads as null, as empty text and as
// integer 0.
TEST_F(ColumnFieldTest, NullReadsAsNullEmptyTextAndZero) {
    Exec(QStringLiteral("create table N (i int, s varchar(5), d datetime)"));
    Exec(QStringLiteral("insert into N values (null, null, null)"));
    TADOQuery* q = Open(QStringLiteral("select * from N"));
    for (int i = 0; i < 3; ++i) {
        const TField* field = q->Fields()->Fields(i);
        EXPECT_TRUE(field->IsNull());
        EXPECT_TRUE(field->Value().IsNull());
        EXPECT_EQ(field->AsString(), QString());
        EXPECT_EQ(field->AsInteger(), 0);
    }
}

// Stored bytes of a text column, valid UTF-8 or not, read as Qt decodes them.
TEST_F(ColumnFieldTest, TextsDecodeAsQtDecodesThem) {
    // Each entry is the hex of bytes stored as text. The expected string comes from
    // QString::fromUtf8 on the same bytes, so the test checks agreement with Qt's decoding, not a
    // fixed result.
    const char* const kBytes[] = {
        "41",                      // ASCII
        "477972C591722031322F33",  // "Győr 12/3"
        "537A6572C5917AC59164C3A97320313233342F3520C3A1C3A9C3AD",
        "E282AC",    // euro sign
        "F09F9880",  // beyond the 16-bit range
        "EFBBBF41",  // byte-order mark
        "EFBFBF",
        "4100",
        "C080",
        "C1BF",
        "E08080",
        "EDA080",
        "EDBFBF",
        "C3",
        "E282",
        "41E2",
        "80",
        "BF41",
        "FF",
        "F4908080",
        "F8888080",
        // the edges of the two- and three-byte forms, and forms cut short after other letters
        "C280",
        "DFBF",
        "E0A080",
        "EFBFBD",
        "C341",
        "41C3",
        "41E282",
        "C3A9E282AC41",
    };
    Exec(QStringLiteral("create table T (n int, s varchar(50))"));
    // Each row gets its index as n, so ordering by n returns the rows in table order; the cast
    // stores the given bytes as a text value.
    for (int i = 0; i < int(std::size(kBytes)); ++i)
        Exec(QStringLiteral("insert into T values (%1, cast(x'%2' as text))")
                 .arg(i)
                 .arg(QString::fromLatin1(kBytes[i])));
    // Row -1 holds an empty text and sorts first, so it is checked before the loop, whose Next
    // calls then walk the rows in table order.
    Exec(QStringLiteral("insert into T values (-1, '')"));
    TADOQuery* q = Open(QStringLiteral("select s from T order by n"));
    EXPECT_EQ(q->Fields()->Fields(0)->AsString(), QString::fromUtf8(""));
    for (const char* hex : kBytes) {
        q->Next();
        const QByteArray bytes = QByteArray::fromHex(hex);
        EXPECT_EQ(q->Fields()->Fields(0)->AsString(), QString::fromUtf8(bytes)) << hex;
    }
}

// Stored dates name the day that QDate names, for leap years and month ends in every century.
TEST(DateTimeFieldText, StoredDatesNameTheDaysThatQDateNames) {
    // The years include 0 and century edges, the months run 0 to 13 and the days 0 to 32, so
    // invalid texts are mixed in: 15 years by 14 months by 33 days gives 6930 texts. ParseStored
    // must give a value exactly when QDate calls the date valid, and that value must equal
    // FromDate's.
    for (int y : {0, 1, 4, 99, 100, 400, 1600, 1899, 1900, 1904, 2000, 2023, 2024, 2100, 9999}) {
        for (int m = 0; m <= 13; ++m) {
            for (int d = 0; d <= 32; ++d) {
                const QString text = QStringLiteral("%1-%2-%3")
                                         .arg(y, 4, 10, QChar(u'0'))
                                         .arg(m, 2, 10, QChar(u'0'))
                                         .arg(d, 2, 10, QChar(u'0'));
                const std::optional<TDateTime> stored = TDateTimeField::ParseStored(text.toUtf8());
                const QDate date(y, m, d);
                // ASSERT stops at the first disagreement instead of reporting thousands of them.
                ASSERT_EQ(stored.has_value(), date.isValid()) << text.toStdString();
                if (stored) {
                    ASSERT_EQ(stored->Value, TDateTime::FromDate(date).Value) << text.toStdString();
                }
            }
        }
    }
}

}  // namespace
