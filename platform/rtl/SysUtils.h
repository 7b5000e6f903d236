#pragma once

// Run-time basics shared by every layer: exceptions with Format-style messages, the process's
// format settings and the strict text conversions that stored designs and documents rely on.

#include <QString>

#include <exception>
#include <initializer_list>

class Variant;

// Format("%s on line %d", {message, line}): %s takes any argument's text, %d an integer,
// %% a percent sign. Arguments beyond the placeholders are ignored.
QString Format(const QString& fmt, std::initializer_list<Variant> args);

class Exception : public std::exception {
  public:
    explicit Exception(QString message);
    Exception(const QString& fmt, std::initializer_list<Variant> args);

    const QString& Message() const { return FMessage; }
    void SetMessage(const QString& message);
    const char* what() const noexcept override { return FUtf8.constData(); }

  private:
    QString FMessage;
    QByteArray FUtf8;
};

#define DV_EXCEPTION(Name, Base) \
    class Name : public Base {   \
      public:                    \
        using Base::Base;        \
    };

DV_EXCEPTION(EConvertError, Exception)
DV_EXCEPTION(EVariantError, Exception)
DV_EXCEPTION(EInvalidOperation, Exception)
DV_EXCEPTION(EListError, Exception)
DV_EXCEPTION(EStreamError, Exception)
DV_EXCEPTION(EFilerError, EStreamError)
DV_EXCEPTION(EReadError, EFilerError)
DV_EXCEPTION(EWriteError, EFilerError)
DV_EXCEPTION(EClassNotFound, EFilerError)
DV_EXCEPTION(EParserError, Exception)
DV_EXCEPTION(EPropertyError, Exception)
DV_EXCEPTION(EComponentError, Exception)
DV_EXCEPTION(EDatabaseError, Exception)
DV_EXCEPTION(EOleException, Exception)

// The process's number and date formats. Taken from the user's locale at start; the programs
// change them (the client sets "yyyy-mm-dd" with "-").
struct TFormatSettings {
    QChar DecimalSeparator = '.';
    QChar DateSeparator = '/';
    QString ShortDateFormat = "yyyy/mm/dd";
};

TFormatSettings& FormatSettings();
// Resets the process's settings from the user's locale.
void InitFormatSettingsFromLocale();

// Sets the decimal separator for the lifetime of the guard and restores it afterwards, also when
// an exception leaves the scope.
class TDecimalSeparatorGuard {
  public:
    explicit TDecimalSeparatorGuard(QChar separator);
    ~TDecimalSeparatorGuard();
    TDecimalSeparatorGuard(const TDecimalSeparatorGuard&) = delete;
    TDecimalSeparatorGuard& operator=(const TDecimalSeparatorGuard&) = delete;

  private:
    QChar FSaved;
};

// Strict conversions: the whole text (leading and trailing blanks allowed) must be the number.
// "'%s' is not a valid integer value"
int StrToInt(const QString& text);
qint64 StrToInt64(const QString& text);
bool TryStrToInt(const QString& text, int& value);
// "'%s' is not a valid floating point value"; uses the process's decimal separator unless one
// is given.
double StrToFloat(const QString& text);
double StrToFloat(const QString& text, QChar decimalSeparator);
bool TryStrToFloat(const QString& text, double& value);
bool TryStrToFloat(const QString& text, double& value, QChar decimalSeparator);
QString IntToStr(qint64 value);
// Shortest text that reads back to the same double, with the process's decimal separator unless
// one is given.
QString FloatToStr(double value);
QString FloatToStr(double value, QChar decimalSeparator);

bool IsValidIdent(const QString& ident);
bool SameText(QStringView a, QStringView b);  // ignores the case of ASCII letters only
QString UpperCaseAscii(const QString& text);
constexpr char16_t UpperCaseAscii(char16_t c) {
    return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
}
QString LowerCaseAscii(const QString& text);  // changes only the letters A to Z
