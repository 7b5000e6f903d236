/*
 * Implements the base column field: settings that an open data set guards or is told about, and
 * reads and writes of the current row's cell. Reads handle a null cell themselves and pass any
 * other cell to the virtual ValueOf, TextOf or DateTimeOf. Writes store Null and Unassigned as a
 * null cell, pass every other value to CellOf and hand the result to the data set. Also holds a
 * UTF-8 decoder for cell text and the map from column type to field class.
 */
#include "platform/data/Field.h"

#include "platform/data/AutoIncField.h"
#include "platform/data/BCDField.h"
#include "platform/data/BlobField.h"
#include "platform/data/BooleanField.h"
#include "platform/data/BytesField.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateField.h"
#include "platform/data/DateTimeField.h"
#include "platform/data/FloatField.h"
#include "platform/data/GuidField.h"
#include "platform/data/IntegerField.h"
#include "platform/data/LargeintField.h"
#include "platform/data/MemoField.h"
#include "platform/data/SmallintField.h"
#include "platform/data/StringField.h"
#include "platform/data/TimeField.h"
#include "platform/data/VarBytesField.h"
#include "platform/data/WideStringField.h"
#include "platform/rtl/SysUtils.h"

namespace {

bool IsContinuation(uchar byte) {
    return (byte & 0xC0) == 0x80;
}

// Cell texts are mostly short and valid, often with a few accented letters; for them this is
// several times cheaper than Qt's general decoder. Anything else goes to Qt's, which also
// decides what a bad byte or a byte-order mark becomes.
QString FromUtf8(QByteArrayView bytes) {
    if (bytes.isEmpty())
        return QString::fromUtf8(bytes);
    const auto* in = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype size = bytes.size();
    // Each byte yields at most one UTF-16 unit, so as many units as bytes always suffice; the text
    // is cut to the decoded length at the end.
    QString text(size, Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(text.data());
    qsizetype length = 0;
    for (qsizetype i = 0; i < size;) {
        const uchar lead = in[i];
        if (lead < 0x80) {
            out[length++] = lead;
            ++i;
        } else if (lead >= 0xC2 && lead < 0xE0 && i + 1 < size && IsContinuation(in[i + 1])) {
            // Leads 0xC0 and 0xC1 only start overlong forms, so two-byte sequences start at 0xC2;
            // C3 A9 gives (0x03 << 6) | 0x29 = 0xE9, "é".
            out[length++] = char16_t(((lead & 0x1F) << 6) | (in[i + 1] & 0x3F));
            i += 2;
        } else if ((lead & 0xF0) == 0xE0 && i + 2 < size && IsContinuation(in[i + 1]) &&
                   IsContinuation(in[i + 2])) {
            const char16_t c =
                char16_t(((lead & 0x0F) << 12) | ((in[i + 1] & 0x3F) << 6) | (in[i + 2] & 0x3F));
            // An overlong form, a surrogate half or U+FEFF hands the whole input to Qt's decoder,
            // dropping what was decoded so far.
            if (c < 0x800 || (c >= 0xD800 && c < 0xE000) || c == 0xFEFF)
                return QString::fromUtf8(bytes);
            out[length++] = c;
            i += 3;
        } else {
            // Four-byte sequences and malformed or cut-off ones go to Qt's decoder as well.
            return QString::fromUtf8(bytes);
        }
    }
    text.truncate(length);
    return text;
}

}  // namespace

// DisplayLabel is streamed only when it is set apart from the field name; DataType and Size are
// not published, so DataType comes only from a constructor and Size from a constructor or SetSize.
DV_DEFINE_CLASS(TField, TComponent) {
    c.Prop("DisplayLabel", &TField::DisplayLabel, &TField::SetDisplayLabel)
        .Stored(&TField::IsDisplayLabelStored);
    c.Prop("FieldKind", &TField::FieldKind, &TField::SetFieldKind).Default(TFieldKind::fkData);
    c.Prop("FieldName", &TField::FieldName, &TField::SetFieldName);
    c.Prop("Visible", &TField::Visible, &TField::SetVisible).Default(true);
}

TField::TField(TComponent* AOwner) : TComponent(AOwner) {}

TField::TField(TComponent* AOwner, TFieldType dataType, int size)
    : TComponent(AOwner), FDataType(dataType), FSize(size) {}

TField::~TField() {
    SetDataSet(nullptr);
}

// FDataSet is not assigned here but through RemoveField and AddField. The new data set is checked
// before the field leaves the old one, so a failing check leaves the field in place; passing the
// same data set again does nothing, even while it is open.
void TField::SetDataSet(TDataSet* dataSet) {
    if (dataSet == FDataSet)
        return;
    if (dataSet)
        dataSet->CheckInactive();
    if (FDataSet)
        FDataSet->RemoveField(this);
    if (dataSet)
        dataSet->AddField(this);
}

// The name, kind and size change only while the owning data set is inactive; a field without a
// data set takes them at any time.
void TField::SetFieldName(const QString& name) {
    if (FDataSet)
        FDataSet->CheckInactive();
    FFieldName = name;
}

void TField::SetFieldKind(TFieldKind kind) {
    if (FDataSet)
        FDataSet->CheckInactive();
    FFieldKind = kind;
}

void TField::SetSize(int size) {
    if (FDataSet)
        FDataSet->CheckInactive();
    FSize = size;
}

// Visibility and the label may change while the data set is open; the data set is told through
// FieldLayoutChanged, here only when the value differs.
void TField::SetVisible(bool visible) {
    if (visible == FVisible)
        return;
    FVisible = visible;
    if (FDataSet)
        FDataSet->FieldLayoutChanged();
}

QString TField::DisplayLabel() const {
    return FDisplayLabel.isEmpty() ? FFieldName : FDisplayLabel;
}

// A label equal to the field name, compared case-sensitively, is kept as none, so it is not
// streamed and follows renames: with FieldName "Price", SetDisplayLabel("Price") and then
// SetFieldName("Cost") show "Cost".
void TField::SetDisplayLabel(const QString& label) {
    FDisplayLabel = label == FFieldName ? QString() : label;
    if (FDataSet)
        FDataSet->FieldLayoutChanged();
}

int TField::Index() const {
    return FDataSet ? FDataSet->Fields()->IndexOf(this) : -1;
}

bool TField::IsNull() const {
    return Cell().IsNull();
}

Variant TField::Value() const {
    const TCell cell = Cell();
    return cell.IsNull() ? Variant::Null() : ValueOf(cell);
}

// Null and Unassigned never reach CellOf; every other value, a text from SetAsString included, is
// converted by the field class's CellOf.
void TField::SetValue(const Variant& value) {
    Store(value.IsEmptyOrNull() ? TCellValue::Null() : CellOf(value));
}

QString TField::AsString() const {
    const TCell cell = Cell();
    return cell.IsNull() ? QString() : TextOf(cell);
}

void TField::SetAsString(const QString& text) {
    SetValue(Variant(text));
}

// An integer cell is read directly without ValueOf; a null cell gives 0 and any other cell
// converts through ValueOf.
int TField::AsInteger() const {
    const TCell cell = Cell();
    if (cell.Type == TCellType::Integer)
        return int(cell.Int);
    return cell.IsNull() ? 0 : ValueOf(cell).ToInt();
}

void TField::SetAsInteger(int value) {
    SetValue(Variant(value));
}

qint64 TField::AsLargeInt() const {
    const TCell cell = Cell();
    if (cell.Type == TCellType::Integer)
        return cell.Int;
    return cell.IsNull() ? 0 : ValueOf(cell).ToInt64();
}

double TField::AsFloat() const {
    const TCell cell = Cell();
    return cell.IsNull() ? 0.0 : ValueOf(cell).ToDouble();
}

TDateTime TField::AsDateTime() const {
    const TCell cell = Cell();
    return cell.IsNull() ? TDateTime() : DateTimeOf(cell);
}

// Text and blob bytes come back undecoded; a number goes through the class's TextOf and then
// UTF-8, so an integer cell holding 42 gives the two bytes "42".
QByteArray TField::AsBytes() const {
    const TCell cell = Cell();
    switch (cell.Type) {
        case TCellType::Text:
        case TCellType::Blob:
            return cell.Bytes().toByteArray();
        case TCellType::Null:
            return {};
        default:
            return TextOf(cell).toUtf8();
    }
}

// Keeps the stored kind: integer cells as 64-bit integers, float cells as doubles, text and blob
// cells as decoded text.
Variant TField::ValueOf(const TCell& cell) const {
    switch (cell.Type) {
        case TCellType::Integer:
            return Variant(cell.Int);
        case TCellType::Float:
            return Variant(cell.Float);
        default:
            return Variant(CellText(cell));
    }
}

QString TField::TextOf(const TCell& cell) const {
    return CellText(cell);
}

TDateTime TField::DateTimeOf(const TCell& cell) const {
    return ValueOf(cell).ToDateTime();
}

// Stores every value as UTF-8 text, numbers included; the float and integer field classes override
// this.
TCellValue TField::CellOf(const Variant& value) const {
    return TCellValue::Text(value.ToString().toUtf8());
}

void TField::Store(TCellValue value) {
    if (!FDataSet)
        throw EDatabaseError("Field '%s' has no dataset", {DisplayLabel()});
    FDataSet->SetFieldCell(this, std::move(value));
}

QString TField::CellText(const TCell& cell) {
    switch (cell.Type) {
        case TCellType::Integer:
            return IntToStr(cell.Int);
        case TCellType::Float:
            return FloatToStr(cell.Float);
        case TCellType::Text:
        case TCellType::Blob:
            return FromUtf8(cell.Bytes());
        case TCellType::Null:
            break;
    }
    return {};
}

// ftWord shares the smallint class, ftCurrency the float one, ftTimeStamp the date-time one and
// ftFmtMemo the memo one; any type not listed, ftUnknown included, gets a blob field.
const TMetaClass& TField::ClassForType(TFieldType dataType) {
    using enum TFieldType;
    switch (dataType) {
        case ftAutoInc:
            return TAutoIncField::StaticClass();
        case ftInteger:
            return TIntegerField::StaticClass();
        case ftSmallint:
        case ftWord:
            return TSmallintField::StaticClass();
        case ftLargeint:
            return TLargeintField::StaticClass();
        case ftString:
        case ftFixedChar:
            return TStringField::StaticClass();
        case ftWideString:
            return TWideStringField::StaticClass();
        case ftGuid:
            return TGuidField::StaticClass();
        case ftFloat:
        case ftCurrency:
            return TFloatField::StaticClass();
        case ftBCD:
        case ftFMTBcd:
            return TBCDField::StaticClass();
        case ftBoolean:
            return TBooleanField::StaticClass();
        case ftDateTime:
        case ftTimeStamp:
            return TDateTimeField::StaticClass();
        case ftDate:
            return TDateField::StaticClass();
        case ftTime:
            return TTimeField::StaticClass();
        case ftBytes:
            return TBytesField::StaticClass();
        case ftVarBytes:
            return TVarBytesField::StaticClass();
        case ftMemo:
        case ftFmtMemo:
            return TMemoField::StaticClass();
        default:
            return TBlobField::StaticClass();
    }
}
