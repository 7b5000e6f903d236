#pragma once

// Makes a Dossiva database in a directory: "dossiva.db" created from schema.sql and the
// data-link file "Dossiva.udl" beside it (UTF-16LE with byte-order mark, Data Source relative to
// the file). Refuses a directory that already holds either file, so that no database is
// overwritten.
//
// The sample users' password is the value of the environment setting DOSSIVA_SAMPLE_PASSWORD,
// or "dossiva" when it is not set; UserPasswd holds its argon2id hash (libsodium
// crypto_pwhash_str), never the password itself.

#include <QString>

inline constexpr const char* kSampleDatabaseFile = "dossiva.db";
inline constexpr const char* kDataLinkFile = "Dossiva.udl";
inline constexpr const char* kSamplePasswordSetting = "DOSSIVA_SAMPLE_PASSWORD";
inline constexpr const char* kDefaultSamplePassword = "dossiva";

// The tables only, no rows. Raises Exception on failure.
void BuildEmptyDatabase(const QString& dir);
// The tables with the sample rows: the groups "Adminisztrátorok" and "Ügyintézők"; the users
// "admin" (first group), "kovacs.anna" and "nagy.peter" (second group); the dictionaries
// "Település" and "Iratfajta" with Hungarian entries. No group has a stored design.
void BuildSampleDatabase(const QString& dir);

QString SamplePassword();
// A salted argon2id hash in libsodium's self-describing text form.
QString HashPassword(const QString& password);
// Writes a data-link file that names an SQLite database.
void WriteDataLinkFile(const QString& path, const QString& dataSource);
