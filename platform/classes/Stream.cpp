/*
 * Implements the byte streams as a QByteArray plus a position. The shared helpers SeekWithin and
 * ReadFrom do the position arithmetic and copying for both the memory stream and the read-only
 * one. ReadBuffer, WriteBuffer and ReadAll on the base class turn a short transfer into
 * EStreamError. A position may lie past the end: a read there gives zero bytes, and a
 * memory-stream write there first fills the gap.
 */
#include "platform/classes/Stream.h"

#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cstring>

DV_DEFINE_CLASS(TStream, TObject) {}
DV_DEFINE_CLASS(TMemoryStream, TStream) {}
DV_DEFINE_CLASS(TReadOnlyStream, TStream) {}

void TStream::ReadBuffer(char* buffer, qint64 count) {
    // A zero count skips the virtual call, so an empty read never raises, even at the end of the
    // stream.
    if (count != 0 && Read(buffer, count) != count)
        throw EStreamError("Stream read error");
}

void TStream::WriteBuffer(const char* buffer, qint64 count) {
    if (count != 0 && Write(buffer, count) != count)
        throw EStreamError("Stream write error");
}

QByteArray TStream::ReadAll() {
    // Takes only the bytes from the current position to the end, and leaves the position at the
    // end.
    QByteArray bytes(Size() - Position(), '\0');
    ReadBuffer(bytes.data(), bytes.size());
    return bytes;
}

namespace {

// The new position never goes below zero but has no upper bound; e.g. size 10 with offset -3 from
// soEnd gives 7, and offset -20 gives 0.
qint64 SeekWithin(qint64 position, qint64 size, qint64 offset, TSeekOrigin origin) {
    switch (origin) {
        case TSeekOrigin::soBeginning:
            return std::max<qint64>(0, offset);
        case TSeekOrigin::soCurrent:
            return std::max<qint64>(0, position + offset);
        case TSeekOrigin::soEnd:
            return std::max<qint64>(0, size + offset);
    }
    // Reached only for an origin outside the three named ones; the position is kept.
    return position;
}

qint64 ReadFrom(const QByteArray& bytes, qint64& position, char* buffer, qint64 count) {
    // Copies as many bytes as both remain and are asked for, and none for a negative count or a
    // position at or past the end; e.g. size 10, position 8, count 5 copies 2.
    const qint64 n = std::clamp<qint64>(bytes.size() - position, 0, std::max<qint64>(0, count));
    if (n > 0)
        std::memcpy(buffer, bytes.constData() + position, size_t(n));
    position += n;
    return n;
}

}  // namespace

qint64 TMemoryStream::Read(char* buffer, qint64 count) {
    return ReadFrom(FBytes, FPosition, buffer, count);
}

qint64 TMemoryStream::Write(const char* buffer, qint64 count) {
    if (count <= 0)
        return 0;
    // A write beyond the end leaves zeros in the gap, not what the buffer held before.
    if (FPosition > FBytes.size())
        FBytes.append(QByteArray(FPosition - FBytes.size(), '\0'));
    // Grows only to fit the write; e.g. size 4, position 2, count 5 makes size 7.
    if (FPosition + count > FBytes.size())
        FBytes.resize(FPosition + count);
    std::memcpy(FBytes.data() + FPosition, buffer, size_t(count));
    FPosition += count;
    return count;
}

qint64 TMemoryStream::Seek(qint64 offset, TSeekOrigin origin) {
    FPosition = SeekWithin(FPosition, FBytes.size(), offset, origin);
    return FPosition;
}

qint64 TReadOnlyStream::Read(char* buffer, qint64 count) {
    return ReadFrom(FBytes, FPosition, buffer, count);
}

qint64 TReadOnlyStream::Write(const char*, qint64) {
    throw EStreamError("Stream write error");
}

qint64 TReadOnlyStream::Seek(qint64 offset, TSeekOrigin origin) {
    FPosition = SeekWithin(FPosition, FBytes.size(), offset, origin);
    return FPosition;
}
