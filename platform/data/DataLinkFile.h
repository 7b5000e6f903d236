#pragma once

// The data-link file ("Dossiva.udl"): an "[oledb]" line, comment lines beginning with ";", and
// one init string such as "Provider=SQLite;Data Source=dossiva.db". The file is UTF-16LE with a
// byte-order mark, as Windows writes it, or plain UTF-8/ASCII text. A relative Data Source is
// taken relative to the file's own directory.

#include <QList>
#include <QPair>
#include <QString>

class TDataLinkFile {
  public:
    // The provider name that this build serves.
    static QString SupportedProvider() { return QStringLiteral("SQLite"); }

    // Raises EOleException for a missing, unreadable or empty file, a provider other than
    // SQLite and a missing Data Source.
    static TDataLinkFile Read(const QString& path);
    // The same checks on an init string given directly; a relative Data Source is taken
    // relative to baseDir.
    static TDataLinkFile FromInitString(const QString& initString, const QString& baseDir,
                                        const QString& origin);

    // "key=value" pairs separated by ";", values optionally in double or single quotes (a quote
    // doubled inside stands for itself); keys are trimmed.
    static QList<QPair<QString, QString>> ParseInitString(const QString& initString);
    // The value of the first pair whose key equals `key` ignoring case, or an empty text.
    static QString Value(const QList<QPair<QString, QString>>& pairs, const QString& key);

    const QString& Provider() const { return FProvider; }
    const QString& DataSource() const { return FDataSource; }  // absolute path

  private:
    QString FProvider;
    QString FDataSource;
};
