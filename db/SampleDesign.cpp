#include "db/SampleDesign.h"

#include "controls/FormWriter.h"
#include "controls/KOVChxBox.h"
#include "controls/KOVPicker.h"
#include "controls/KOVText.h"
#include "controls/KOVit.h"
#include "db/SampleDatabase.h"
#include "designer/FormEditClientMain.h"
#include "platform/classes/PropertyAccess.h"
#include "platform/data/ADOCommand.h"
#include "platform/data/ADOConnection.h"
#include "platform/data/ADOQuery.h"
#include "platform/data/Field.h"
#include "platform/data/Parameters.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"

#include <QDir>
#include <QFile>

#include <initializer_list>
#include <memory>
#include <utility>

namespace {

using TProps = std::initializer_list<std::pair<const char*, Variant>>;

struct TSampleColumn {
    const char* Name;
    const char* TypeWord;
};

// The columns that saving the design adds to Document, as the designer would add them.
const TSampleColumn kColumns[] = {{"Targy", "varchar(50)"},
                                  {"Osszeg", "int"},
                                  {"Datum", "datetime"},
                                  {"Surgos", "binary(1)"},
                                  {"Telepules", "int"}};

const char* const kDictionary = "Település";

template <class T>
T* Place(TComponent* window, TWinControl* page, const char* name, int left, int top, int width,
         int height, TProps props = {}) {
    T* control = new T(window);
    control->SetName(QString::fromLatin1(name));
    control->SetParent(page);
    control->SetBounds(left, top, width, height);
    for (const auto& [property, value] : props)
        SetPropValue(control, QString::fromLatin1(property), value);
    return control;
}

// A data-entry control with the label that captions it, as the designer places the pair.
template <class T>
T* PlaceLabelled(TComponent* window, TWinControl* page, const char* name, const char* labelName,
                 const QString& caption, int top, int width, TProps props) {
    auto* label = Place<TKOVText>(window, page, labelName, 8, top + 3, 100, 17);
    label->SetCaption(caption);
    T* control = Place<T>(window, page, name, 120, top, width, 21, props);
    label->SetFocusControl(control);
    return control;
}

void PlaceEntryPage(TComponent* window, TWinControl* page) {
    PlaceLabelled<TKOVit>(
        window, page, "edtTargy", "TKOVText1", QStringLiteral("Tárgy:"), 16, 280,
        {{"KeyField", "Targy"}, {"FieldType", 1}, {"Required", "True"}, {"CanModify", "True"}});
    PlaceLabelled<TKOVit>(window, page, "edtOsszeg", "TKOVText2", QStringLiteral("Összeg (Ft):"),
                          48, 121,
                          {{"KeyField", "Osszeg"}, {"FieldType", 0}, {"CanModify", "True"}});
    PlaceLabelled<TKOVPicker>(window, page, "dtpDatum", "TKOVText3", QStringLiteral("Dátum:"), 80,
                              121, {{"KeyField", "Datum"}, {"CanModify", "True"}});
    Place<TKOVChxBox>(
        window, page, "chkSurgos", 120, 112, 121, 17,
        {{"Caption", QStringLiteral("Sürgős")}, {"KeyField", "Surgos"}, {"CanModify", "True"}});
    PlaceLabelled<TKOVit>(window, page, "edtTelepules", "TKOVText4", QStringLiteral("Település:"),
                          144, 200,
                          {{"KeyField", "Telepules"},
                           {"FieldType", 1},
                           {"Dictionary", QString::fromUtf8(kDictionary)},
                           {"CanModify", "True"}});
}

void PlaceSearchPage(TComponent* window, TWinControl* page) {
    PlaceLabelled<TKOVit>(window, page, "srcTargy", "TKOVText5", QStringLiteral("Tárgy (minta):"),
                          8, 280,
                          {{"KeyField", "Targy"}, {"FieldType", 1}, {"Relation", "Hasonló"}});
    PlaceLabelled<TKOVit>(
        window, page, "srcOsszeg", "TKOVText6", QStringLiteral("Összeg legalább:"), 36, 121,
        {{"KeyField", "Osszeg"}, {"FieldType", 0}, {"Relation", QStringLiteral("NagyobbEgyenlő")}});
    // Unticked, so that the date takes part only when the user ticks it.
    auto* date =
        PlaceLabelled<TKOVPicker>(window, page, "srcDatum", "TKOVText7", QStringLiteral("Dátum:"),
                                  64, 121, {{"KeyField", "Datum"}, {"Relation", "Egyenlő"}});
    date->SetChecked(false);
    // A check box always adds its condition: unticked (>= 0) finds every document.
    Place<TKOVChxBox>(window, page, "srcSurgos", 120, 92, 200, 17,
                      {{"Caption", QStringLiteral("Csak a sürgősek")},
                       {"KeyField", "Surgos"},
                       {"Relation", QStringLiteral("NagyobbEgyenlő")}});
    PlaceLabelled<TKOVit>(window, page, "srcTelepules", "TKOVText8", QStringLiteral("Település:"),
                          116, 200,
                          {{"KeyField", "Telepules"},
                           {"FieldType", 1},
                           {"Dictionary", QString::fromUtf8(kDictionary)},
                           {"Relation", QStringLiteral("Hasonló")}});
}

// What saving does to the window before writing it: each button's click handler named after
// the button, the window centred and shown through FormShow.
void PrepareForWriting(TForm* window) {
    for (int i = 0; i < window->ComponentCount(); ++i) {
        auto* button = dynamic_cast<TBitBtn*>(window->Components(i));
        if (!button)
            continue;
        const QString handler = button->Name() + QStringLiteral("Click");
        if (window->MethodAddress(handler))
            SetMethodProp(button, QStringLiteral("OnClick"), window, handler);
    }
    window->OnShow.Clear();
    window->SetPosition(TPosition::poScreenCenter);
    SetMethodProp(window, QStringLiteral("OnShow"), window, QStringLiteral("FormShow"));
}

class TSampleDatabase {
  public:
    explicit TSampleDatabase(const QString& dir) : FConnection(nullptr), FCommand(nullptr) {
        FConnection.SetConnectionString(QStringLiteral("FILE NAME=") +
                                        QDir(dir).filePath(kDataLinkFile));
        FConnection.Open();
        FCommand.SetConnection(&FConnection);
    }

    void Execute(const QString& sql,
                 std::initializer_list<std::pair<const char*, Variant>> values = {}) {
        FCommand.SetCommandText(sql);
        for (const auto& [name, value] : values)
            FCommand.Parameters()->ParamByName(QString::fromLatin1(name))->SetValue(value);
        FCommand.Execute();
    }

    Variant Lookup(const QString& sql, const QString& text) {
        TADOQuery query(nullptr);
        query.SetConnection(&FConnection);
        query.SQL()->SetText(sql);
        query.Parameters()->Params(0)->SetValue(text);
        query.Open();
        if (query.IsEmpty())
            throw Exception("The sample database has no row for '%s'", {text});
        return query.Fields()->Fields(0)->Value();
    }

  private:
    TADOConnection FConnection;
    TADOCommand FCommand;
};

void AddColumnsAndDocuments(TSampleDatabase& db) {
    for (const TSampleColumn& column : kColumns) {
        db.Execute(
            QStringLiteral("alter table Document add [%1] %2")
                .arg(QString::fromLatin1(column.Name), QString::fromLatin1(column.TypeWord)));
    }
    const QString dictionary = QString::fromUtf8(kDictionary);
    const Variant group = db.Lookup(
        QStringLiteral(
            "Select DictionaryGroupID from DictionaryGroup where DictionaryGroupName = :Name"),
        dictionary);
    db.Execute(
        QStringLiteral("insert into Fields (FieldName, DictionaryGroupID) values (:Name, :Group)"),
        {{"Name", "Telepules"}, {"Group", group}});

    struct TDocument {
        const char* Subject;
        int Amount;
        const char* Date;
        int Urgent;
        const char* City;
    };
    const TDocument documents[] = {{"Bérleti szerződés", 120000, "2024-03-01", 0, "Budapest"},
                                   {"Számla a nyomtatókról", 45800, "2024-03-15", 1, "Debrecen"},
                                   {"Panaszlevél", 0, "2024-04-02", 1, "Pécs"}};
    for (const TDocument& d : documents) {
        const Variant city = db.Lookup(
            QStringLiteral("Select DictionaryID from Dictionary where Caption = :Caption"),
            QString::fromUtf8(d.City));
        db.Execute(QStringLiteral("insert into Document ([Targy], [Osszeg], [Datum], [Surgos], "
                                  "[Telepules]) values (:Targy, :Osszeg, :Datum, :Surgos, "
                                  ":Telepules)"),
                   {{"Targy", QString::fromUtf8(d.Subject)},
                    {"Osszeg", d.Amount},
                    {"Datum", d.Date},
                    {"Surgos", d.Urgent},
                    {"Telepules", city}});
    }
}

}  // namespace

QByteArray SampleDesignText() {
    auto* window = new designer::TfrmClientMain(nullptr);
    std::unique_ptr<TForm, void (*)(TForm*)> guard(window, [](TForm* form) { form->Free(); });
    auto* pages = dynamic_cast<TPageControl*>(window->FindComponent(QStringLiteral("pcData")));
    auto* entry = dynamic_cast<TTabSheet*>(window->FindComponent(QStringLiteral("tsEdit")));
    auto* search = dynamic_cast<TTabSheet*>(window->FindComponent(QStringLiteral("tsSearch")));
    PlaceEntryPage(window, entry);
    PlaceSearchPage(window, search);
    pages->SetActivePage(entry);
    // Shown before FormShow is bound, as the designer's surface is when it saves.
    window->Show();
    window->SetActiveControl(
        dynamic_cast<TWinControl*>(window->FindComponent(QStringLiteral("btnNew"))));
    PrepareForWriting(window);
    return WriteComponentToText(window);
}

void StoreSampleDesign(const QString& dir) {
    try {
        TSampleDatabase db(dir);
        AddColumnsAndDocuments(db);
        db.Execute(
            QStringLiteral("update UserGroup set FormData = :FormData where UserGroupName = :Name"),
            {{"FormData", QString::fromLatin1(SampleDesignText())},
             {"Name", QString::fromUtf8(kSampleDesignGroup)}});
    } catch (...) {
        // A sample database without its design must not pass for a usable one.
        QFile::remove(QDir(dir).filePath(kSampleDatabaseFile));
        QFile::remove(QDir(dir).filePath(kDataLinkFile));
        throw;
    }
}
