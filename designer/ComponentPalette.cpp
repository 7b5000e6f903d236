#include "designer/ComponentPalette.h"

#include "designer/ClientMainDataModule.h"
#include "designer/FormEditClientMain.h"
#include "designer/PropertyEditor.h"
#include "designer/SearchList.h"
#include "forms/FormReader.h"
#include "forms/FormTextParser.h"
#include "forms/FormWriter.h"
#include "platform/classes/PropertyAccess.h"
#include "platform/classes/Stream.h"
#include "platform/data/ADOCommand.h"
#include "platform/data/ADOQuery.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/Parameters.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"

#include <QImage>
#include <QPainter>

#include <QSet>

#include <functional>
#include <memory>
#include <optional>

namespace designer {

TfrmComonentPalette* frmComonentPalette = nullptr;

DV_DEFINE_CLASS(TfrmComonentPalette, TForm) {
    c.Method("FormCreate", &TfrmComonentPalette::FormCreate);
    c.Method("btnArrowClick", &TfrmComonentPalette::btnArrowClick);
    c.Method("btnSaveClick", &TfrmComonentPalette::btnSaveClick);
    c.Method("btnOpenClick", &TfrmComonentPalette::btnOpenClick);
}

namespace {

constexpr int kToolGroup = 1;

using TPicture = std::function<void(QPainter&)>;

std::unique_ptr<TBitmap> MakePicture(int width, int height, bool sixteenColours,
                                     const TPicture& draw) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));
    QPainter painter(&image);
    draw(painter);
    painter.end();
    if (sixteenColours)
        image = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetImage(image);
    return bitmap;
}

void DrawArrow(QPainter& p) {
    const QPoint outline[] = {{6, 1}, {6, 15}, {9, 12}, {12, 18}, {14, 17}, {11, 11}, {15, 11}};
    p.setBrush(Qt::white);
    p.setPen(Qt::black);
    p.drawPolygon(outline, 7);
}

void DrawEditBox(QPainter& p) {
    p.setBrush(Qt::white);
    p.setPen(Qt::black);
    p.drawRect(1, 6, 21, 12);
    p.drawText(QRect(3, 6, 14, 12), Qt::AlignCenter, QStringLiteral("ab"));
    p.drawLine(18, 8, 18, 16);
}

void DrawLetter(QPainter& p) {
    QFont font = p.font();
    font.setPixelSize(20);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, QStringLiteral("A"));
}

void DrawDatePicker(QPainter& p) {
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(1, 1, 21, 6);
    p.fillRect(17, 2, 5, 5, Qt::gray);
    p.drawRect(4, 9, 18, 13);
    p.fillRect(5, 10, 17, 3, Qt::darkBlue);
    for (int x = 6; x < 21; x += 4)
        p.drawPoint(x, 17);
}

void DrawCheckBox(QPainter& p) {
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(5, 5, 13, 13);
    p.drawLine(8, 8, 15, 15);
    p.drawLine(15, 8, 8, 15);
}

void DrawFolder(QPainter& p) {
    p.setPen(Qt::black);
    p.setBrush(QColor(230, 200, 90));
    p.drawRect(1, 6, 13, 10);
    const QPoint flap[] = {{3, 9}, {17, 9}, {14, 16}, {1, 16}};
    p.drawPolygon(flap, 4);
    p.setBrush(Qt::NoBrush);
    p.drawArc(9, 1, 9, 8, 0, 180 * 16);
    p.drawLine(18, 5, 16, 3);
}

void DrawDisk(QPainter& p) {
    p.setPen(Qt::black);
    p.setBrush(Qt::darkBlue);
    p.drawRect(1, 1, 15, 15);
    p.fillRect(4, 2, 10, 6, Qt::white);
    p.fillRect(5, 11, 8, 5, Qt::gray);
}

QString TextProp(TComponent* component, const char* name) {
    try {
        if (!IsPublishedProp(component, QString::fromLatin1(name)))
            return QString();
        return GetPropValue(component, QString::fromLatin1(name)).ToString();
    } catch (const std::exception&) {
        return QString();
    }
}

// A control that lacks FieldType adds no column.
int FieldTypeOf(TComponent* component) {
    const QString name = QStringLiteral("FieldType");
    return IsPublishedProp(component, name) ? GetPropValue(component, name).ToInt() : -1;
}

void OpenStatement(TADOQuery* query, const QString& sql) {
    query->Close();
    query->SQL()->SetText(sql);
    query->Open();
}

using TSameText = bool (*)(QStringView, QStringView);

// A dictionary name is text as the database compares it: the case of every letter aside.
bool SameName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The first row, in the order returned, whose column equals the text by the rule given.
bool SeekText(TADOQuery* query, const char* column, const QString& text, TSameText same) {
    TField* field = query->FieldByName(QString::fromLatin1(column));
    for (query->First(); !query->Eof(); query->Next()) {
        if (same(field->AsString(), text))
            return true;
    }
    return false;
}

void Execute(const QString& sql,
             std::initializer_list<std::pair<const char*, Variant>> params = {}) {
    TADOCommand* command = dmClientMain->cmdAlterTable;
    command->SetCommandText(sql);
    for (const auto& [name, value] : params) {
        TParameter* parameter = command->Parameters()->ParamByName(QString::fromLatin1(name));
        parameter->SetDataType(value.IsNumeric() ? TFieldType::ftInteger
                                                 : TFieldType::ftWideString);
        parameter->SetValue(value);
    }
    command->Execute();
}

// A dictionary box reads the entries of one dictionary; a database made before the schema had
// this index gets it here. Without it everything still works, only slower: a failure is no
// reason to stop the save.
void AddDictionaryIndex() {
    try {
        Execute(QStringLiteral(
            "Create index if not exists DictionaryByGroup on Dictionary (DictionaryGroupID)"));
    } catch (const std::exception&) {
    }
}

// The pick list shows the group names alone.
void ShowGroupNames(TADOQuery* query) {
    query->FieldByName(QStringLiteral("UserGroupID"))->SetVisible(false);
    query->FieldByName(QStringLiteral("FormData"))->SetVisible(false);
    query->FieldByName(QStringLiteral("UserGroupName"))
        ->SetDisplayLabel(QStringLiteral("Felhasználói csoport"));
}

// The property page's field-name box is checked as leaving the page for the palette checks it,
// before the group list fills the scratch query that the check's look-ups use.
void CheckTypedFieldName() {
    frmPropertyPage->edtIdentExit(frmPropertyPage->cbxFieldName);
}

// The Document columns that a save knows of, by name with the case of A to Z aside: one schema
// probe when the walk first needs them, then each column that the walk adds, so that a later
// component naming it finds it as a look-up of its own would.
using TKnownColumns = std::optional<QSet<QString>>;

bool HasColumn(TKnownColumns& columns, const QString& fieldName) {
    if (!columns) {
        columns.emplace();
        for (const QString& name : dmClientMain->ColumnNames())
            columns->insert(UpperCaseAscii(name));
    }
    return columns->contains(UpperCaseAscii(fieldName));
}

void AddColumnFor(TComponent* component, const QString& fieldName, const QString& dictionary,
                  TKnownColumns& columns) {
    if (fieldName.isEmpty() || HasColumn(columns, fieldName))
        return;
    const QString sql = AddColumnStatement(
        fieldName, ColumnTypeWord(FieldTypeOf(component), !dictionary.isEmpty()));
    if (sql.isEmpty())
        return;
    try {
        Execute(sql);
    } catch (const std::exception&) {
        // Another designer may have added the column meanwhile; any other failure leaves the
        // design without its column, which the user must hear of.
        columns.reset();
        if (!HasColumn(columns, fieldName))
            throw;
    }
    columns->insert(UpperCaseAscii(fieldName));
}

}  // namespace

QString ColumnTypeWord(int fieldType, bool hasDictionary) {
    switch (fieldType) {
        case 0:
            return QStringLiteral("int");
        case 1:
            return hasDictionary ? QStringLiteral("int") : QStringLiteral("varchar(50)");
        case 2:
            return QStringLiteral("datetime");
        case 3:
            return QStringLiteral("binary(1)");
        default:
            return QString();
    }
}

QString AddColumnStatement(const QString& fieldName, const QString& typeWord) {
    if (typeWord.isEmpty() || fieldName.contains(QLatin1Char(']')))
        return QString();
    return QStringLiteral("ALTER TABLE Document ADD [%1] %2").arg(fieldName, typeWord);
}

TfrmComonentPalette::TfrmComonentPalette(TComponent* AOwner) : TForm(AOwner) {
    SetName(QStringLiteral("frmComonentPalette"));
    SetCaption(QStringLiteral("Szerkesztőpanel"));
    SetBorderStyle(TFormBorderStyle::bsToolWindow);
    SetBorderIcons({});
    SetClientWidth(230);
    SetClientHeight(34);
    CreateComponents();
    SetMethodProp(this, QStringLiteral("OnCreate"), this, QStringLiteral("FormCreate"));
}

TSpeedButton* TfrmComonentPalette::AddButton(const char* name, int tag, int left, int width,
                                             int height) {
    auto* button = CreateChild<TSpeedButton>(this, this, name);
    button->SetTag(tag);
    button->SetBounds(left, 0, width, height);
    button->SetFlat(true);
    return button;
}

void TfrmComonentPalette::CreateComponents() {
    struct TTool {
        TSpeedButton** Field;
        const char* Name;
        int Tag;
        int Left;
        std::unique_ptr<TBitmap> Picture;
    };
    const TTool tools[] = {
        {&btnArrow, "btnArrow", -1, 0, MakePicture(21, 19, false, DrawArrow)},
        {&SpeedButton2, "SpeedButton2", 0, 40, MakePicture(24, 24, true, DrawEditBox)},
        {&SpeedButton5, "SpeedButton5", 1, 72, MakePicture(24, 24, true, DrawLetter)},
        {&SpeedButton3, "SpeedButton3", 2, 104, MakePicture(24, 24, true, DrawDatePicker)},
        {&SpeedButton4, "SpeedButton4", 3, 136, MakePicture(24, 24, true, DrawCheckBox)},
    };
    for (const TTool& tool : tools) {
        TSpeedButton* button = AddButton(tool.Name, tool.Tag, tool.Left, 33, 33);
        button->SetGroupIndex(kToolGroup);
        button->SetGlyph(tool.Picture.get());
        SetMethodProp(button, QStringLiteral("OnClick"), this, QStringLiteral("btnArrowClick"));
        *tool.Field = button;
    }
    btnArrow->SetDown(true);

    Bevel1 = new TBevel(this);
    Bevel1->SetName(QStringLiteral("Bevel1"));
    Bevel1->SetParent(this);
    Bevel1->SetBounds(176, 0, 9, 33);
    Bevel1->SetShape(TBevelShape::bsLeftLine);

    btnOpen = AddButton("btnOpen", 0, 179, 21, 20);
    btnOpen->SetGlyph(MakePicture(20, 18, false, DrawFolder).get());
    SetMethodProp(btnOpen, QStringLiteral("OnClick"), this, QStringLiteral("btnOpenClick"));
    btnSave = AddButton("btnSave", 0, 203, 21, 20);
    btnSave->SetGlyph(MakePicture(18, 18, true, DrawDisk).get());
    SetMethodProp(btnSave, QStringLiteral("OnClick"), this, QStringLiteral("btnSaveClick"));
}

void TfrmComonentPalette::FormCreate(TObject* /*Sender*/) {
    FSelectedTool = -1;
}

void TfrmComonentPalette::btnArrowClick(TObject* Sender) {
    if (auto* button = dynamic_cast<TComponent*>(Sender))
        FSelectedTool = button->Tag();
}

bool TfrmComonentPalette::ChooseGroup(const QString& sql) {
    OpenStatement(dmClientMain->qrySearch, sql);
    return ShowGroupList();
}

// The group names of qrySearch in the pick list; whether one was chosen.
bool TfrmComonentPalette::ShowGroupList() {
    ShowGroupNames(dmClientMain->qrySearch);
    frmSearchList->dbgSearch->SetDataSource(dmClientMain->dstSearch);
    frmSearchList->FSearchField = QStringLiteral("UserGroupName");
    return frmSearchList->ShowModal() == mrOk;
}

void TfrmComonentPalette::btnSaveClick(TObject* /*Sender*/) {
    CheckTypedFieldName();
    if (ChooseGroup(QStringLiteral("Select * from UserGroup")))
        WriteDesign();
    AddDictionaryIndex();

    TKnownColumns columns;
    const int count = frmClientMain->ComponentCount();
    for (int i = 0; i < count && i < frmClientMain->ComponentCount(); ++i) {
        TComponent* component = frmClientMain->Components(i);
        const QString fieldName = TextProp(component, "KeyField");
        const QString dictionary = TextProp(component, "Dictionary");
        AddColumnFor(component, fieldName, dictionary, columns);
        if (!dictionary.isEmpty())
            AddDictionaryFor(fieldName, dictionary);
    }
    frmPropertyPage->SelectComponent(frmClientMain->ActiveControl());
}

// One update replaces the whole value, so nothing of a longer earlier text stays; a refused
// update leaves the old value in place. Whatever happens, the surface is left designable where
// it was on the screen.
void TfrmComonentPalette::WriteDesign() {
    TADOQuery* query = dmClientMain->qrySearch;
    frmClientMain->UnhookDesignEvents();
    const int top = frmClientMain->Top();
    const int left = frmClientMain->Left();
    const auto designAgain = [top, left] {
        frmClientMain->HookDesignEvents();
        frmClientMain->SetTop(top);
        frmClientMain->SetLeft(left);
    };
    try {
        frmClientMain->OnShow.Clear();
        frmClientMain->SetPosition(TPosition::poScreenCenter);
        SetMethodProp(frmClientMain, QStringLiteral("OnShow"), frmClientMain,
                      QStringLiteral("FormShow"));
        const QByteArray text = WriteComponentToText(frmClientMain);
        query->Edit();
        query->FieldByName(QStringLiteral("FormData"))->SetAsString(QString::fromUtf8(text));
        query->Post();
    } catch (...) {
        if (query->Active())
            query->Cancel();
        designAgain();
        throw;
    }
    designAgain();
}

void TfrmComonentPalette::AddDictionaryFor(const QString& fieldName, const QString& dictionary) {
    TADOQuery* query = dmClientMain->qrySearch;
    const QString groups = QStringLiteral("Select * from DictionaryGroup");
    OpenStatement(query, groups);
    if (!SeekText(query, "DictionaryGroupName", dictionary, SameName)) {
        Execute(QStringLiteral("Insert into DictionaryGroup (DictionaryGroupName) values "
                               "(:DictionaryGroupName)"),
                {{"DictionaryGroupName", dictionary}});
    }
    OpenStatement(query, groups);
    SeekText(query, "DictionaryGroupName", dictionary, SameName);
    const int groupID = query->FieldByName(QStringLiteral("DictionaryGroupID"))->AsInteger();

    OpenStatement(query, QStringLiteral("Select * from Fields"));
    // A field name names its column as the database engine does: only A to Z fold.
    if (SeekText(query, "FieldName", fieldName, SameText))
        return;
    Execute(QStringLiteral("Insert into Fields (FieldName, DictionaryGroupID) values "
                           "(:FieldName, :DictionaryGroupID)"),
            {{"FieldName", fieldName}, {"DictionaryGroupID", Variant(qint64(groupID))}});
}

namespace {

// The text is converted, and read into a hidden window of the surface's class, before the
// surface is touched: a text that is no form, or that fails while it is read, reaches the error
// report with the reader's message and leaves the design on the surface as it was.
TFormObject ReadableDesign(const QByteArray& text) {
    TFormObject tree = ParseFormText(text);
    TFormObject hidden = tree;
    for (TFormProperty& line : hidden.Properties) {
        if (SameText(line.Path, QStringLiteral("Visible")) &&
            line.Value.Kind == TFormValueKind::True)
            line.Value = TFormValue::FromBoolean(false);
    }
    const auto release = [](TfrmClientMain* window) { window->Free(); };
    std::unique_ptr<TfrmClientMain, decltype(release)> scratch(
        TComponent::Create<TfrmClientMain>(nullptr), release);
    scratch->DestroyComponents();
    TFormReader(scratch.get()).ReadRoot(hidden);
    return tree;
}

}  // namespace

void TfrmComonentPalette::btnOpenClick(TObject* /*Sender*/) {
    CheckTypedFieldName();
    TADOQuery* query = dmClientMain->qrySearch;
    OpenStatement(query, QStringLiteral("Select * from UserGroup where FormData is not null"));
    query->Locate(QStringLiteral("UserGroupID"), Variant(qint64(dmClientMain->FUserGroupID)), {});
    if (!ShowGroupList())
        return;
    dmClientMain->FUserGroupID = query->FieldByName(QStringLiteral("UserGroupID"))->AsInteger();
    TField* formData = query->FieldByName(QStringLiteral("FormData"));
    std::unique_ptr<TStream> stream(query->CreateBlobStream(formData, TBlobStreamMode::bmRead));
    const QByteArray text = stream->ReadAll();
    if (text.isEmpty()) {
        frmClientMain->UnhookDesignEvents();
        frmClientMain->InitDesigner();
    } else {
        const TFormObject tree = ReadableDesign(text);
        frmClientMain->UnhookDesignEvents();
        ReadDesign(tree);
    }
    frmPropertyPage->SelectComponent(frmClientMain->ActiveControl());
}

// What the surface then holds is designable, where the surface was on the screen, and the
// property page no longer names a freed control. A design read whole gets its focused control
// back, as at start-up, so that saving it untouched keeps it.
void TfrmComonentPalette::ReadDesign(const TFormObject& tree) {
    // The page lets go of its control before that control is freed.
    frmPropertyPage->SelectComponent(nullptr);
    // The last owned goes first, so that every control goes before its parent.
    frmClientMain->DestroyComponents();
    const int top = frmClientMain->Top();
    const int left = frmClientMain->Left();
    const auto designAgain = [top, left] {
        frmClientMain->InitDesigner();
        frmClientMain->SetTop(top);
        frmClientMain->SetLeft(left);
    };
    try {
        TFormReader(frmClientMain).ReadRoot(tree);
    } catch (...) {
        designAgain();
        frmPropertyPage->SelectComponent(frmClientMain->ActiveControl());
        throw;
    }
    designAgain();
    frmClientMain->FocusActiveControl();
}

}  // namespace designer
