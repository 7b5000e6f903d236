#pragma once

// TDateTime: days since 1899-12-30 in the integral part, the time of day in the fraction. Before
// that day the value is negative and only the day counts down: -1.25 is 1899-12-29 06:00.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

struct TDateTime {
    double Value = 0.0;

    TDateTime() = default;
    explicit TDateTime(double value) : Value(value) {}

    static TDateTime FromDate(QDate date);
    static TDateTime FromDateTime(const QDateTime& dateTime);
    static TDateTime Now();
    static TDateTime Today();

    QDate Date() const;
    QTime Time() const;
    QDateTime ToQDateTime() const;
    double DatePart() const;                    // whole days, cut towards zero
    double TimePart() const;                    // size of the fraction: the time of day in [0, 1)
    TDateTime WithDate(QDate date) const;       // keeps the time of day
    TDateTime WithTime(double timePart) const;  // keeps the date

    bool operator==(const TDateTime& other) const { return Value == other.Value; }
};

// Formats a date by a pattern of the short-date kind: d, dd, m, mm, yy, yyyy, and "/" for the
// process's date separator; other characters are copied.
QString FormatDate(const QString& format, QDate date);
// Parses a date by the short date format and the process's date separator; "'%s' is not a valid
// date" (EConvertError) when it does not match or names no real day.
QDate StrToDate(const QString& text);
QDate StrToDate(const QString& text, const QString& format, QChar separator);
bool TryStrToDate(const QString& text, QDate& date);
QString DateToStr(QDate date);  // by the process's short date format
