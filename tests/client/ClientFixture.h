#pragma once

// What the client's tests share: a fresh database built from db/schema.sql in a temporary
// directory, the data-link file beside the test program that names it (where the client's
// start-up looks), and the start-up itself with the login dialog answered by real key presses.

#include "client/ClientMainDataModule.h"
#include "platform/rtl/Variant.h"
#include "tests/support/QuietModule.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

class TClientDatabase {
  public:
    TClientDatabase();
    ~TClientDatabase();
    TClientDatabase(const TClientDatabase&) = delete;
    TClientDatabase& operator=(const TClientDatabase&) = delete;

    QString Path() const;
    // Runs one statement, each value bound in turn (numbers as numbers, Null as null, the rest
    // as text); gives the rows it returned.
    QList<QList<Variant>> Exec(const QString& sql, const QList<Variant>& binds = {});
    Variant Scalar(const QString& sql, const QList<Variant>& binds = {});

    qint64 AddGroup(const QString& name, const Variant& formData);
    // UserPasswd is stored as given: a hash or a plain text.
    qint64 AddUser(const QString& login, const QString& storedPassword, qint64 groupID);
    void AddColumn(const QString& name, const QString& typeWord);
    qint64 AddDictionary(const QString& name, const QStringList& captions);
    void AddDictionaryField(const QString& fieldName, qint64 dictionaryGroupID);

  private:
    QTemporaryDir FDir;
    QString FDataLinkPath;
    sqlite3* FDb = nullptr;
};

// The password of the fixtures' users, and its hash. Hashing is slow on purpose, so a test program
// hashes it once.
inline const QString kUserPassword = QStringLiteral("Titok-123");
const QString& UserPasswordHash();

// How the login dialog is to be answered.
struct TLoginAnswer {
    QString Login;
    QString Password;
    bool Cancel = false;  // Escape instead of Enter
};

// Runs the client's start-up as the program does (the data module created through the
// application), answering the login dialog by typing into whatever has the focus; then frees
// what start-up made. Errors reported by the application are collected.
class ClientStartupTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    void StartClient(const TLoginAnswer& answer);
    // The lines that start-up wrote to standard error (each begins "Dossiva: "), or empty.
    const QString& StartupOutput() const { return FStartupOutput; }
    const QStringList& Reported() const { return FReported; }

    TClientDatabase Db;

  private:
    QString FStartupOutput;
    QStringList FReported;
};

// A text in the form text's string notation: printable ASCII quoted, other characters as codes.
QString FormString(const QString& text);
// An object block: "object <header>", the lines indented by two blanks, "end".
QStringList Block(const QString& header, const QStringList& lines);

// A stored form with the starting design's names and the given controls on the entry page
// (each block a list of lines) and on the search page.
QString StoredForm(const QStringList& editControls, const QStringList& searchControls = {});
