#include "session/PasswordCheck.h"

#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

#include <sodium.h>

#include <QByteArray>

#include <array>
#include <cstring>

namespace session {

namespace {

// Of a password that nobody knows, made with the cost of the hashes that the sample database
// stores: verified when no row's hash was, so that an unknown login name takes as long to refuse
// as a wrong password.
constexpr char kStandInHash[] =
    "$argon2id$v=19$m=65536,t=2,p=1$mIA3oS/"
    "SUystm5EH3ziHYA$mEnuGUAMMXLLzYrvihcj0nw7icg+5PcGU5rmJxQqpp8";

bool VerifyHash(const QByteArray& hash, const QByteArray& password) {
    // The library reads the hash as a terminated string within this many bytes.
    std::array<char, crypto_pwhash_STRBYTES> text{};
    if (hash.size() >= qsizetype(text.size()))
        return false;
    std::memcpy(text.data(), hash.constData(), size_t(hash.size()));
    return crypto_pwhash_str_verify(text.data(), password.constData(),
                                    (unsigned long long)password.size()) == 0;
}

bool EqualText(const QByteArray& stored, const QByteArray& typed) {
    if (stored.size() != typed.size())
        return false;
    return sodium_memcmp(stored.constData(), typed.constData(), size_t(stored.size())) == 0;
}

}  // namespace

bool TPasswordCheck::Matches(const QString& Stored, const QString& Typed) {
    if (sodium_init() < 0)
        return false;
    if (IsHash(Stored))
        return VerifyHash(Stored.toLatin1(), Typed.toUtf8());
    return EqualText(Stored.toUtf8(), Typed.toUtf8());
}

int TPasswordCheck::CountMatches(TDataSet* Users, const QString& Typed) {
    int count = 0;
    int matchRecNo = 0;
    bool hashVerified = false;
    for (Users->First(); !Users->Eof(); Users->Next()) {
        TField* password = Users->FieldByName(QStringLiteral("UserPasswd"));
        if (password->IsNull())
            continue;
        hashVerified = hashVerified || IsHash(password->AsString());
        if (!Matches(password->AsString(), Typed))
            continue;
        ++count;
        matchRecNo = Users->RecNo();
    }
    if (!hashVerified)
        Matches(QString::fromLatin1(kStandInHash), Typed);
    if (matchRecNo > 0)
        Users->SetRecNo(matchRecNo);
    return count;
}

bool TPasswordCheck::IsHash(const QString& Stored) {
    return Stored.startsWith(QLatin1String(crypto_pwhash_argon2id_STRPREFIX)) ||
           Stored.startsWith(QLatin1String(crypto_pwhash_argon2i_STRPREFIX));
}

}  // namespace session
