#pragma once

// Byte streams: a growable memory stream and a read-only view over bytes held elsewhere.

#include "platform/classes/Object.h"

#include <QByteArray>

DV_ENUM(TSeekOrigin, soBeginning, soCurrent, soEnd)

class TStream : public TObject {
    DV_CLASS(TStream)
  public:
    virtual qint64 Read(char* buffer, qint64 count) = 0;
    virtual qint64 Write(const char* buffer, qint64 count) = 0;
    virtual qint64 Seek(qint64 offset, TSeekOrigin origin) = 0;
    virtual qint64 Size() const = 0;

    qint64 Position() { return Seek(0, TSeekOrigin::soCurrent); }
    void SetPosition(qint64 position) { Seek(position, TSeekOrigin::soBeginning); }
    // EStreamError "Stream read error" when fewer bytes remain.
    void ReadBuffer(char* buffer, qint64 count);
    // EStreamError "Stream write error" when not all bytes were taken.
    void WriteBuffer(const char* buffer, qint64 count);
    QByteArray ReadAll();
};

class TMemoryStream : public TStream {
    DV_CLASS(TMemoryStream)
  public:
    TMemoryStream() = default;
    explicit TMemoryStream(QByteArray bytes) : FBytes(std::move(bytes)) {}

    qint64 Read(char* buffer, qint64 count) override;
    qint64 Write(const char* buffer, qint64 count) override;
    qint64 Seek(qint64 offset, TSeekOrigin origin) override;
    qint64 Size() const override { return FBytes.size(); }

    const QByteArray& Bytes() const { return FBytes; }

  private:
    QByteArray FBytes;
    qint64 FPosition = 0;
};

// Reading only: a write raises EStreamError "Stream write error".
class TReadOnlyStream : public TStream {
    DV_CLASS(TReadOnlyStream)
  public:
    explicit TReadOnlyStream(QByteArray bytes) : FBytes(std::move(bytes)) {}

    qint64 Read(char* buffer, qint64 count) override;
    qint64 Write(const char* buffer, qint64 count) override;
    qint64 Seek(qint64 offset, TSeekOrigin origin) override;
    qint64 Size() const override { return FBytes.size(); }

  private:
    QByteArray FBytes;
    qint64 FPosition = 0;
};
