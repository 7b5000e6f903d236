/*
 * Completes a freshly built sample database the way the designer's save would. It adds the
 * design's columns to Document, registers the dictionary field in Fields, inserts sample documents
 * and stores the design text in the group's FormData. All work goes through TSampleDatabase, which
 * opens one connection through the data-link file. Its Execute reuses one command with named
 * parameters, and its Lookup returns the first field of the first row or throws. Any failure
 * deletes both files and rethrows.
 */
#include "db/SampleDesign.h"

#include "db/SampleDatabase.h"
#include "db/SampleDesignText.h"
#include "platform/rtl/SysUtils.h"
#include "platform/data/ADOCommand.h"
#include "platform/data/ADOConnection.h"
#include "platform/data/ADOQuery.h"
#include "platform/data/Field.h"
#include "platform/data/Parameters.h"

#include <QDir>
#include <QFile>

#include <initializer_list>
#include <utility>

namespace {

// Each added column's name and type word; the words are those that ColumnTypeWord gives, and
// Telepules is int because a dictionary field's column holds the entry's identifier.
struct TSampleColumn {
    const char* Name;
    const char* TypeWord;
};

// The columns that saving the design adds to Document, as the designer adds them.
const TSampleColumn kColumns[] = {{"Targy", "varchar(50)"},
                                  {"Osszeg", "int"},
                                  {"Datum", "datetime"},
                                  {"Surgos", "binary(1)"},
                                  {"Telepules", "int"}};

// Must equal a group name that InsertSampleRows inserts, or the lookup below throws.
const char* const kDictionary = "Település";

class TSampleDatabase {
  public:
    // Connects through the data-link file, whose relative Data Source is resolved against that
    // file, so dir may be any path.
    explicit TSampleDatabase(const QString& dir) : FConnection(nullptr), FCommand(nullptr) {
        FConnection.SetConnectionString(QStringLiteral("FILE NAME=") +
                                        QDir(dir).filePath(kDataLinkFile));
        FConnection.Open();
        FCommand.SetConnection(&FConnection);
    }

    // The text is set before the parameters are looked up by name, so the names come from the
    // current statement.
    void Execute(const QString& sql,
                 std::initializer_list<std::pair<const char*, Variant>> values = {}) {
        FCommand.SetCommandText(sql);
        for (const auto& [name, value] : values)
            FCommand.Parameters()->ParamByName(QString::fromLatin1(name))->SetValue(value);
        FCommand.Execute();
    }

    // Binds text to the first parameter and returns the first field of the first row returned; no
    // row throws.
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
    // The group's id is looked up by name rather than assumed.
    const Variant group = db.Lookup(
        QStringLiteral(
            "Select DictionaryGroupID from DictionaryGroup where DictionaryGroupName = :Name"),
        dictionary);
    // The Fields row ties the Telepules column to the dictionary group, as AddDictionaryFor does
    // in the designer.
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
    // Dates are ISO text, and Urgent is 0 or 1 for the binary(1) column.
    const TDocument documents[] = {{"Bérleti szerződés", 120000, "2024-03-01", 0, "Budapest"},
                                   {"Számla a nyomtatókról", 45800, "2024-03-15", 1, "Debrecen"},
                                   {"Panaszlevél", 0, "2024-04-02", 1, "Pécs"}};
    for (const TDocument& d : documents) {
        // Each city is stored as the DictionaryID of its caption; a caption missing from the
        // dictionary throws before the insert.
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

// fromRawData wraps the static array without copying it, so the result stays valid.
QByteArray SampleDesignText() {
    return QByteArray::fromRawData(kSampleDesignBytes, sizeof kSampleDesignBytes);
}

void StoreSampleDesign(const QString& dir) {
    try {
        TSampleDatabase db(dir);
        AddColumnsAndDocuments(db);
        // fromLatin1 maps each byte to one character, so the design text keeps its bytes; only the
        // named group's row is updated.
        db.Execute(
            QStringLiteral("update UserGroup set FormData = :FormData where UserGroupName = :Name"),
            {{"FormData", QString::fromLatin1(SampleDesignText())},
             {"Name", QString::fromUtf8(kSampleDesignGroup)}});
    } catch (...) {
        // A sample database without its design must not pass for a usable one.
        QFile::remove(QDir(dir).filePath(kSampleDatabaseFile));
        // The files were made by BuildSampleDatabase, but they are removed here too.
        QFile::remove(QDir(dir).filePath(kDataLinkFile));
        throw;
    }
}
