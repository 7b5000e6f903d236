#include "DataFixture.h"

#include "platform/data/Field.h"
#include "platform/data/Fields.h"

#include <sodium.h>

namespace {

class SampleDatabaseTest : public SampleFixture {};

TEST_F(SampleDatabaseTest, HoldsGroupsUsersAndHungarianDictionaries) {
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from UserGroup")).ToInt(), 2);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from UserTable")).ToInt(), 3);
    EXPECT_EQ(
        Scalar(QStringLiteral("select count(*) from UserGroup where FormData is null")).ToInt(), 2);
    EXPECT_EQ(Scalar(QStringLiteral("select UserGroupName from UserGroup where UserGroupID = 2")),
              Variant(QStringLiteral("Ügyintézők")));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Dictionary d, DictionaryGroup g where "
                                    "d.DictionaryGroupID = g.DictionaryGroupID and "
                                    "g.DictionaryGroupName = 'Település'"))
                  .ToInt(),
              10);
}

TEST_F(SampleDatabaseTest, PasswordsAreArgon2idHashesOfTheSetting) {
    ASSERT_GE(sodium_init(), 0);
    TADOQuery* users = Open(QStringLiteral("select UserPasswd from UserTable"));
    for (; !users->Eof(); users->Next()) {
        const QByteArray hash = users->Fields()->Fields(0)->AsString().toLatin1();
        EXPECT_TRUE(hash.startsWith("$argon2id$"));
        const QByteArray password = SamplePassword().toUtf8();
        EXPECT_EQ(crypto_pwhash_str_verify(hash.constData(), password.constData(),
                                           quint64(password.size())),
                  0);
        EXPECT_NE(crypto_pwhash_str_verify(hash.constData(), "wrong", 5), 0);
    }
}

TEST(SampleDatabaseSetting, PasswordComesFromTheEnvironmentWithADefault) {
    const QByteArray saved = qgetenv(kSamplePasswordSetting);
    qunsetenv(kSamplePasswordSetting);
    EXPECT_EQ(SamplePassword(), QStringLiteral("dossiva"));
    qputenv(kSamplePasswordSetting, "Titok-2024");
    EXPECT_EQ(SamplePassword(), QStringLiteral("Titok-2024"));
    if (saved.isEmpty())
        qunsetenv(kSamplePasswordSetting);
    else
        qputenv(kSamplePasswordSetting, saved);
}

TEST(SampleDatabaseBuild, RefusesToOverwriteADatabase) {
    QTemporaryDir dir;
    BuildEmptyDatabase(dir.path());
    EXPECT_EQ(
        MessageOf<Exception>([&] { BuildEmptyDatabase(dir.path()); }),
        QStringLiteral("'%1' already exists").arg(QDir(dir.path()).filePath(kSampleDatabaseFile)));
}

}  // namespace
