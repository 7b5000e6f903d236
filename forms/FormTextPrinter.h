#pragma once

// Writes a form tree as stored form text: 7-bit ASCII, CR LF after every line, two blanks of
// indentation per level, strings cut into lines of 64 characters, byte blocks of 32 bytes per
// line, floats with "." whatever the process's number format.

#include "forms/FormTree.h"

#include <QByteArray>

class TFormTextPrinter {
  public:
    QByteArray Print(const TFormObject& root);

  private:
    void WriteObject(const TFormObject& object, int level);
    void WriteProperties(const QList<TFormProperty>& properties, int level);
    // Each value starts on a line of the given level and ends without a line end.
    void WriteValue(const TFormValue& value, int level);
    void WriteString(const QString& text, int level);
    void WriteList(const QList<TFormValue>& elements, int level);
    void WriteCollection(const QList<TFormItem>& items, int level);
    void WriteBinary(const QByteArray& bytes, int level);
    void WriteFloat(double value, TFormFloatKind kind);
    void WriteSet(const QStringList& members);
    void WriteHex(const char* bytes, qsizetype count);
    void WriteInteger(qint64 value);
    void WriteName(const QString& name);
    void WritePosition(std::optional<int> position);
    void NewLine(int level);

    void Grow(qsizetype more);
    // The next count bytes of the text, to be filled by the caller.
    char* Room(qsizetype count);
    void Put(char c);
    void Put(const char* text, qsizetype count);
    template <qsizetype N>
    void Put(const char (&literal)[N]);
    void PutBlanks(qsizetype count);

    QByteArray FOut;
    char* FPos = nullptr;
    char* FLimit = nullptr;
};

QByteArray PrintFormText(const TFormObject& root);
