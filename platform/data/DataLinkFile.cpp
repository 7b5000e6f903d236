/*
 * Reads a data-link file. It checks the path, then decodes the bytes as UTF-16LE with a mark or as
 * UTF-8 with or without one, refusing other encodings. The first line that is not blank, a comment
 * or the "[oledb]" header is taken as the init string. FromInitString parses that line into pairs,
 * requires Provider SQLite and a Data Source, and resolves the source path against a base
 * directory. Every failure raises EOleException naming the file.
 */
#include "platform/data/DataLinkFile.h"

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// UTF-16 without a byte-order mark shows as text whose every other byte is a NUL.
bool IsUtf16WithoutMark(const QByteArray& bytes) {
    // Looks at no more than the first 200 bytes, rounded down to an even count, so every byte pair
    // is counted whole.
    const qsizetype sample = std::min<qsizetype>(bytes.size(), 200) / 2 * 2;
    int nulsAtEven = 0;
    int nulsAtOdd = 0;
    for (qsizetype i = 0; i < sample; ++i) {
        if (bytes[i] == '\0')
            ++(i % 2 ? nulsAtOdd : nulsAtEven);
    }
    const int pairs = int(sample / 2);
    // Every pair must hold exactly one NUL, always on the same side. An empty or one-byte file has
    // no pairs and gives false.
    return pairs > 0 &&
           ((nulsAtOdd == pairs && nulsAtEven == 0) || (nulsAtEven == pairs && nulsAtOdd == 0));
}

QString DecodeText(const QByteArray& bytes, const QString& path) {
    // This is the UTF-16LE byte-order mark. The body is read two bytes per character, and a
    // trailing odd byte is left out by size / 2.
    if (bytes.startsWith("\xFF\xFE")) {
        const QByteArray body = bytes.mid(2);
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(body.constData()),
                                  body.size() / 2);
    }
    // A big-endian mark is refused rather than converted.
    if (bytes.startsWith("\xFE\xFF"))
        throw EOleException(
            "Data-link file '%s' is big-endian UTF-16 text; this program reads "
            "UTF-16LE with a byte-order mark, or UTF-8",
            {path});
    // The UTF-8 mark is stripped before decoding.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (IsUtf16WithoutMark(bytes))
        throw EOleException(
            "Data-link file '%s' is UTF-16 text without a byte-order mark; this "
            "program reads UTF-16LE with a byte-order mark, or UTF-8",
            {path});
    // A NUL that survived the UTF-16 checks means the file is not text.
    if (bytes.contains('\0'))
        throw EOleException("Data-link file '%s' is not a text file", {path});
    return QString::fromUtf8(bytes);
}

QString InitStringLine(const QString& text) {
    // Lines are split at "\n" only; trimmed() removes the "\r" left by CRLF line endings.
    for (const QString& raw : text.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        // The section header is matched ignoring case.
        if (line.compare(QStringLiteral("[oledb]"), Qt::CaseInsensitive) == 0)
            continue;
        // Only the first remaining line is used; any lines after it are ignored.
        return line;
    }
    return {};
}

// Reads one value from `i` on; leaves `i` on the separating ";" or at the end.
QString ReadValue(const QString& s, qsizetype& i) {
    while (i < s.size() && s[i].isSpace())
        ++i;
    // A quoted value may contain ";" and "=", and a doubled quote stands for one: 'It''s' gives
    // It's.
    if (i < s.size() && (s[i] == u'"' || s[i] == u'\'')) {
        const QChar quote = s[i++];
        QString value;
        while (i < s.size()) {
            if (s[i] == quote && i + 1 < s.size() && s[i + 1] == quote) {
                value += quote;
                i += 2;
            } else if (s[i] == quote) {
                ++i;
                break;
            } else {
                value += s[i++];
            }
        }
        // Text between the closing quote and the next ";" is dropped, so "a" b; gives a.
        while (i < s.size() && s[i] != u';')
            ++i;
        return value;
    }
    const qsizetype end = s.indexOf(u';', i);
    const qsizetype stop = end < 0 ? s.size() : end;
    // An unquoted value runs to the next ";" and is trimmed, so it may itself contain "=".
    const QString value = s.mid(i, stop - i).trimmed();
    i = stop;
    return value;
}

}  // namespace

TDataLinkFile TDataLinkFile::Read(const QString& path) {
    const QFileInfo info(path);
    // The checks run in this order so the message names the most specific reason.
    if (!info.exists())
        throw EOleException("Data-link file '%s' does not exist", {path});
    if (info.isDir())
        throw EOleException("Data-link file '%s' is a directory, not a file", {path});
    if (!info.isFile())
        throw EOleException("Data-link file '%s' is not a regular file", {path});
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EOleException("Cannot read data-link file '%s': %s", {path, file.errorString()});
    // DecodeText throws for a refused encoding before any line is looked for.
    const QString initString = InitStringLine(DecodeText(file.readAll(), path));
    if (initString.isEmpty())
        throw EOleException("Data-link file '%s' holds no connection settings", {path});
    // The file's own directory becomes the base for a relative Data Source.
    return FromInitString(initString, info.absolutePath(), path);
}

TDataLinkFile TDataLinkFile::FromInitString(const QString& initString, const QString& baseDir,
                                            const QString& origin) {
    const QList<QPair<QString, QString>> pairs = ParseInitString(initString);
    TDataLinkFile link;
    link.FProvider = Value(pairs, QStringLiteral("Provider"));
    if (link.FProvider.isEmpty())
        throw EOleException("'%s' names no Provider; this program uses Provider=SQLite", {origin});
    // Compared ignoring case, so "sqlite" is accepted.
    if (link.FProvider.compare(SupportedProvider(), Qt::CaseInsensitive) != 0) {
        throw EOleException(
            "Provider '%s' named in '%s' is not supported; this program uses "
            "Provider=SQLite",
            {link.FProvider, origin});
    }
    const QString dataSource = Value(pairs, QStringLiteral("Data Source"));
    if (dataSource.isEmpty())
        throw EOleException("'%s' names no Data Source", {origin});
    // absoluteFilePath leaves an absolute path as it is, and cleanPath resolves "..": base "/x/y"
    // with "../db.sqlite" gives "/x/db.sqlite".
    link.FDataSource = QDir::cleanPath(QDir(baseDir).absoluteFilePath(dataSource));
    return link;
}

QList<QPair<QString, QString>> TDataLinkFile::ParseInitString(const QString& initString) {
    QList<QPair<QString, QString>> pairs;
    qsizetype i = 0;
    while (i < initString.size()) {
        const qsizetype eq = initString.indexOf(u'=', i);
        const qsizetype semi = initString.indexOf(u';', i);
        // A segment with no "=" before the next ";" is skipped, so "junk;Provider=SQLite" drops
        // "junk". Once no "=" is left, the rest of the string is ignored.
        if (eq < 0 || (semi >= 0 && semi < eq)) {
            if (semi < 0)
                break;
            i = semi + 1;
            continue;
        }
        const QString key = initString.mid(i, eq - i).trimmed();
        // ReadValue leaves i on the ";" or at the end; the ++i below steps past it, or past the
        // end, which ends the loop.
        i = eq + 1;
        const QString value = ReadValue(initString, i);
        ++i;
        // A pair with an empty key, as in "=x", is dropped.
        if (!key.isEmpty())
            pairs.append({key, value});
    }
    return pairs;
}

QString TDataLinkFile::Value(const QList<QPair<QString, QString>>& pairs, const QString& key) {
    // The first match wins, so a repeated key's later values are never returned.
    for (const auto& [k, v] : pairs) {
        if (k.compare(key, Qt::CaseInsensitive) == 0)
            return v;
    }
    return {};
}
