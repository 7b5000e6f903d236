/*
 * Checks how a connection string "FILE NAME=<path>" is resolved through a data-link file: which
 * encodings and spellings of the file are read, that a relative Data Source is taken against the
 * file's own folder, and the exact message each bad file, path or database gives. Each test writes
 * its files into its own temporary directory with Write. It then reads them with
 * TDataLinkFile::Read or opens a TADOConnection and takes the EOleException message through
 * ConnectMessage. TClosedFolder makes a folder unwritable, by permissions or, for root, by the
 * immutable flag, and undoes this when destroyed.
 */
#include "DataFixture.h"

#include "platform/data/DataLinkFile.h"

#include <QFile>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// Derives from ::testing::Test rather than DataFixture, so no database or data-link file exists
// unless a test builds one.
class DataLinkFileTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }

    QString Path(const QString& name) const { return QDir(FDir.path()).filePath(name); }

    QString Write(const QByteArray& bytes, const QString& name = QStringLiteral("Dossiva.udl")) {
        QFile file(Path(name));
        // EXPECT rather than ASSERT, since gtest's ASSERT macros only work in functions returning
        // void. QFile opened WriteOnly truncates, so each case replaces the last.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    static QByteArray Utf16(const QString& text) {
        // Starts with the two-byte mark FF FE, then copies the UTF-16 code units two bytes each as
        // they lie in memory.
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
    // The relative Data Source is resolved against the data-link file's folder, not the working
    // directory.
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
        // Every case writes the same file name in turn, so each read sees only that case's bytes.
        const QString udl = Write(c.Bytes);
        EXPECT_EQ(TDataLinkFile::Read(udl).DataSource(), Path(QStringLiteral("iratár/ügyek.db")))
            << c.Name;
    }
}

TEST_F(DataLinkFileTest, ConnectsThroughTheSampleFile) {
    // Writes the database and its data-link file named kDataLinkFile into the directory, so the
    // file's path can be used directly.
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
        // %udl and %db are replaced by the real paths; only the missing-database case uses %db,
        // which must resolve to nowhere.db beside the file.
        const QString expected =
            QString::fromUtf8(c.Message)
                .replace(QStringLiteral("%udl"), udl)
                .replace(QStringLiteral("%db"), Path(QStringLiteral("nowhere.db")));
        EXPECT_EQ(ConnectMessage(udl), expected) << c.Name;
    }
}

// UTF-16 in a form that this program does not read, or no text at all, is named as such.
TEST_F(DataLinkFileTest, FilesInAnotherEncodingNameTheirEncoding) {
    const QString body = QStringLiteral("[oledb]\r\n; x\r\nProvider=SQLite;Data Source=x.db\r\n");
    QByteArray bigEndian;
    // Big-endian order puts the high byte of each code unit before the low byte.
    for (QChar ch : body)
        bigEndian.append(char(ch.unicode() >> 8)).append(char(ch.unicode() & 0xFF));
    const QString readable =
        QStringLiteral("; this program reads UTF-16LE with a byte-order mark, or UTF-8");
    const QList<TBadFileCase> cases = {
        {"UTF-16LE without byte-order mark", Utf16(body).mid(2),
         "Data-link file '%udl' is UTF-16 text without a byte-order mark"},
        {"UTF-16BE without byte-order mark", bigEndian,
         "Data-link file '%udl' is UTF-16 text without a byte-order mark"},
        {"UTF-16BE with byte-order mark", QByteArray("\xFE\xFF", 2) + bigEndian,
         "Data-link file '%udl' is big-endian UTF-16 text"},
    };
    for (const TBadFileCase& c : cases) {
        const QString udl = Write(c.Bytes);
        // Every message in this group ends with the same hint naming the encodings that can be
        // read.
        EXPECT_EQ(ConnectMessage(udl),
                  QString::fromUtf8(c.Message).replace(QStringLiteral("%udl"), udl) + readable)
            << c.Name;
    }
    // The explicit length of 14 keeps the embedded zero bytes, which a plain C string would cut
    // off.
    const QString udl = Write(QByteArray("\x01\x02\0\0\x7F\0\0\x03binary", 14));
    EXPECT_EQ(ConnectMessage(udl),
              QStringLiteral("Data-link file '%1' is not a text file").arg(udl));
}

TEST_F(DataLinkFileTest, SomethingElseInTheFilesPlaceIsNamed) {
    // A directory takes the place where the data-link file would be.
    ASSERT_TRUE(QDir(FDir.path()).mkdir(QStringLiteral("Dossiva.udl")));
    const QString folder = Path(QStringLiteral("Dossiva.udl"));
    EXPECT_EQ(ConnectMessage(folder),
              QStringLiteral("Data-link file '%1' is a directory, not a file").arg(folder));
    // These devices exist and can be opened, but they are not regular files, so they give a
    // different message from the directory.
    for (const QString& device : {QStringLiteral("/dev/null"), QStringLiteral("/dev/zero")}) {
        EXPECT_EQ(ConnectMessage(device),
                  QStringLiteral("Data-link file '%1' is not a regular file").arg(device));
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
    // An empty permission set removes every read bit. Only the start of the message is compared,
    // so whatever follows the path may differ.
    QFile::setPermissions(udl, QFileDevice::Permissions());
    EXPECT_TRUE(
        ConnectMessage(udl).startsWith(QStringLiteral("Cannot read data-link file '%1'").arg(udl)));
}

TEST_F(DataLinkFileTest, FileThatIsNoDatabaseFailsToConnect) {
    QFile garbage(Path(QStringLiteral("x.db")));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    // The file exists and has content, but it is 4096 bytes of 'x' rather than an SQLite database.
    garbage.write(QByteArray(4096, 'x'));
    garbage.close();
    const QString udl = Write("[oledb]\nProvider=SQLite;Data Source=x.db\n");
    EXPECT_EQ(ConnectMessage(udl),
              QStringLiteral("Cannot open database '%1': file is not a database")
                  .arg(Path(QStringLiteral("x.db"))));
}

TEST_F(DataLinkFileTest, ConnectingNeverCreatesTheDatabase) {
    const QString udl = Write("[oledb]\nProvider=SQLite;Data Source=new.db\n");
    // The message is ignored here; what matters is that a failed connect leaves no new database
    // file.
    ConnectMessage(udl);
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("new.db"))));
}

// A folder in which nothing can be created: immutable for root, whom permissions do not stop.
class TClosedFolder {
  public:
    // For others, owner read and execute only, with no write bit, so nothing can be created in the
    // folder. Root ignores permissions, so the immutable flag is used instead.
    explicit TClosedFolder(const QString& path) : FPath(path) {
        if (geteuid() != 0) {
            FClosed = QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            return;
        }
        FClosed = SetImmutable(true);
    }
    // Undoes only what the constructor managed to change, so the temporary directory can be
    // removed afterwards.
    ~TClosedFolder() {
        if (!FClosed)
            return;
        if (geteuid() == 0)
            SetImmutable(false);
        else
            QFile::setPermissions(
                FPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    TClosedFolder(const TClosedFolder&) = delete;
    TClosedFolder& operator=(const TClosedFolder&) = delete;

    bool Closed() const { return FClosed; }

  private:
    // Opens the folder, reads its flags, sets or clears FS_IMMUTABLE_FL and writes them back.
    // Returns false if the open or either ioctl fails, and closes the descriptor whenever the open
    // succeeded.
    bool SetImmutable(bool on) const {
        const int fd = ::open(QFile::encodeName(FPath).constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        // Only the immutable bit changes; the folder's other flags are kept.
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    }

    QString FPath;
    bool FClosed = false;
};

TEST_F(DataLinkFileTest, DatabaseWhoseFolderTakesNoJournalFailsToConnect) {
    const QString folder = Path(QStringLiteral("data"));
    ASSERT_TRUE(QDir(FDir.path()).mkdir(QStringLiteral("data")));
    // The database goes in its own data folder, so that folder can be closed while the one holding
    // the data-link file stays writable.
    BuildEmptyDatabase(folder);
    const QString udl = Write("[oledb]\nProvider=SQLite;Data Source=data/dossiva.db\n");
    // Closed only after the database and the data-link file are written, since nothing can be
    // created in the folder afterwards.
    const TClosedFolder closed(folder);
    if (!closed.Closed())
        GTEST_SKIP() << "this file system cannot close a folder";
    EXPECT_EQ(ConnectMessage(udl),
              QStringLiteral("Database '%1' cannot be changed: no journal can be created in its "
                             "folder '%2'")
                  .arg(QDir(folder).filePath(kSampleDatabaseFile), folder));
}

TEST_F(DataLinkFileTest, ReadOnlyDatabaseFailsToConnect) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes every file";
    BuildEmptyDatabase(FDir.path());
    // Owner read only, so the database file cannot be opened for writing even though its folder
    // stays writable.
    QFile::setPermissions(Path(kSampleDatabaseFile), QFileDevice::ReadOwner);
    EXPECT_EQ(ConnectMessage(Path(kDataLinkFile)),
              QStringLiteral("Database '%1' cannot be opened for writing")
                  .arg(Path(kSampleDatabaseFile)));
}

}  // namespace
