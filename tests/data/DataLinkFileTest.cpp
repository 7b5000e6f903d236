#include "DataFixture.h"

#include "platform/data/DataLinkFile.h"

#include <QFile>

#include <unistd.h>

namespace {

class DataLinkFileTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }

    QString Path(const QString& name) const { return QDir(FDir.path()).filePath(name); }

    QString Write(const QByteArray& bytes, const QString& name = QStringLiteral("Dossiva.udl")) {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    static QByteArray Utf16(const QString& text) {
        QByteArray bytes("\xFF\xFE", 2);
        bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        return bytes;
    }

    // Opening a connection through the file gives this message.
    QString ConnectMessage(const QString& udl) {
        TADOConnection connection(nullptr);
        connection.SetConnectionString(QStringLiteral("FILE NAME=") + udl);
        return MessageOf<EOleException>([&] { connection.Open(); });
    }

    QTemporaryDir FDir;
};

TEST_F(DataLinkFileTest, ReadsUtf16WithRelativeDataSource) {
    const QString udl =
        Write(Utf16(QStringLiteral("[oledb]\r\n; Everything after this line is an init string\r\n"
                                   "Provider=SQLite;Data Source=data/dossiva.db\r\n")));
    const TDataLinkFile link = TDataLinkFile::Read(udl);
    EXPECT_EQ(link.Provider(), QStringLiteral("SQLite"));
    EXPECT_EQ(link.DataSource(), Path(QStringLiteral("data/dossiva.db")));
}

TEST_F(DataLinkFileTest, ReadsPlainTextWithQuotedAbsoluteDataSource) {
    const QString udl =
        Write("[oledb]\n; comment\nprovider = sqlite ; DATA SOURCE=\"/srv/a;b.db\"\n");
    EXPECT_EQ(TDataLinkFile::Read(udl).DataSource(), QStringLiteral("/srv/a;b.db"));
}

struct TEncodingCase {
    const char* Name;
    QByteArray Bytes;
};

// Each form of the file names the same database, accented directory names included.
TEST_F(DataLinkFileTest, ReadsEveryEncodingOfTheFile) {
    const QString body =
        QStringLiteral("[oledb]\r\n; comment\r\nProvider=SQLite;Data Source=iratár/ügyek.db");
    const QList<TEncodingCase> cases = {
        {"UTF-16LE with byte-order mark", Utf16(body + QStringLiteral("\r\n"))},
        {"UTF-16LE without a last line break", Utf16(body)},
        {"UTF-8 with byte-order mark", "\xEF\xBB\xBF" + body.toUtf8()},
        {"UTF-8 with LF line ends", body.toUtf8().replace("\r\n", "\n")},
    };
    for (const TEncodingCase& c : cases) {
        const QString udl = Write(c.Bytes);
        EXPECT_EQ(TDataLinkFile::Read(udl).DataSource(), Path(QStringLiteral("iratár/ügyek.db")))
            << c.Name;
    }
}

TEST_F(DataLinkFileTest, ConnectsThroughTheSampleFile) {
    BuildEmptyDatabase(FDir.path());
    TADOConnection connection(nullptr);
    connection.SetConnectionString(QStringLiteral("FILE NAME=") + Path(kDataLinkFile));
    connection.Open();
    EXPECT_TRUE(connection.Connected());
}

struct TBadFileCase {
    const char* Name;
    QByteArray Bytes;  // empty name: no file at all
    const char* Message;
};

TEST_F(DataLinkFileTest, BadFilesFailToConnectClearly) {
    const QList<TBadFileCase> cases = {
        {"empty", QByteArray(), "Data-link file '%udl' holds no connection settings"},
        {"comments only", "[oledb]\r\n; nothing else\r\n",
         "Data-link file '%udl' holds no connection settings"},
        {"Jet provider",
         Utf16("[oledb]\r\n; x\r\nProvider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\d.mdb\r\n"),
         "Provider 'Microsoft.Jet.OLEDB.4.0' named in '%udl' is not supported; this program uses "
         "Provider=SQLite"},
        {"no provider", "[oledb]\nData Source=x.db\n",
         "'%udl' names no Provider; this program uses Provider=SQLite"},
        {"no data source", "[oledb]\nProvider=SQLite\n", "'%udl' names no Data Source"},
        {"missing database", "[oledb]\nProvider=SQLite;Data Source=nowhere.db\n",
         "Database '%db' does not exist"},
    };
    for (const TBadFileCase& c : cases) {
        const QString udl = Write(c.Bytes);
        const QString expected =
            QString::fromUtf8(c.Message)
                .replace(QStringLiteral("%udl"), udl)
                .replace(QStringLiteral("%db"), Path(QStringLiteral("nowhere.db")));
        EXPECT_EQ(ConnectMessage(udl), expected) << c.Name;
    }
}

TEST_F(DataLinkFileTest, MissingFileFailsToConnect) {
    const QString udl = Path(QStringLiteral("Dossiva.udl"));
    EXPECT_EQ(ConnectMessage(udl), QStringLiteral("Data-link file '%1' does not exist").arg(udl));
}

TEST_F(DataLinkFileTest, UnreadableFileFailsToConnect) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    const QString udl = Write("[oledb]\nProvider=SQLite;Data Source=x.db\n");
    QFile::setPermissions(udl, QFileDevice::Permissions());
    EXPECT_TRUE(
        ConnectMessage(udl).startsWith(QStringLiteral("Cannot read data-link file '%1'").arg(udl)));
}

TEST_F(DataLinkFileTest, FileThatIsNoDatabaseFailsToConnect) {
    QFile garbage(Path(QStringLiteral("x.db")));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(4096, 'x'));
    garbage.close();
    const QString udl = Write("[oledb]\nProvider=SQLite;Data Source=x.db\n");
    EXPECT_EQ(ConnectMessage(udl),
              QStringLiteral("Cannot open database '%1': file is not a database")
                  .arg(Path(QStringLiteral("x.db"))));
}

TEST_F(DataLinkFileTest, ConnectingNeverCreatesTheDatabase) {
    const QString udl = Write("[oledb]\nProvider=SQLite;Data Source=new.db\n");
    ConnectMessage(udl);
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("new.db"))));
}

TEST_F(DataLinkFileTest, ReadOnlyDatabaseFailsToConnect) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes every file";
    BuildEmptyDatabase(FDir.path());
    QFile::setPermissions(Path(kSampleDatabaseFile), QFileDevice::ReadOwner);
    EXPECT_EQ(ConnectMessage(Path(kDataLinkFile)),
              QStringLiteral("Database '%1' cannot be opened for writing")
                  .arg(Path(kSampleDatabaseFile)));
}

}  // namespace
