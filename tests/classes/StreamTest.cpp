/*
 * Tests TMemoryStream and TReadOnlyStream through the TStream interface, running the shared
 * reading and seeking cases on both kinds. It also checks that a memory stream zero-fills a write
 * past its end and that a read-only stream refuses writes.
 */
#include "platform/classes/Stream.h"

#include "platform/rtl/SysUtils.h"

#include "tests/support/MessageOf.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<TStream> MakeStream(bool readOnly, const QByteArray& bytes) {
    if (readOnly)
        return std::make_unique<TReadOnlyStream>(bytes);
    return std::make_unique<TMemoryStream>(bytes);
}

class StreamOfEitherKind : public ::testing::TestWithParam<bool> {};

TEST_P(StreamOfEitherKind, ReadsStopAtTheEnd) {
    auto stream = MakeStream(GetParam(), "abcdef");
    char buffer[8] = {};
    stream->SetPosition(4);
    // Read returns what is left rather than what was asked: from position 4 of six bytes, that is
    // 2. ReadBuffer instead raises when the full count is not there; 5 bytes from position 2 would
    // need 7.
    EXPECT_EQ(stream->Read(buffer, 8), 2);
    EXPECT_EQ(QByteArray(buffer, 2), "ef");
    EXPECT_EQ(stream->Position(), 6);
    stream->SetPosition(2);
    EXPECT_EQ(MessageOf<EStreamError>([&] { stream->ReadBuffer(buffer, 5); }), "Stream read error");
}

TEST_P(StreamOfEitherKind, SeekingBeyondEitherEnd) {
    auto stream = MakeStream(GetParam(), "abc");
    char buffer[4] = {};
    // Seeking past the end is allowed and reads nothing. After ReadAll the position is 3, and 3
    // minus 10 at soCurrent is held at 0.
    EXPECT_EQ(stream->Seek(10, TSeekOrigin::soBeginning), 10);
    EXPECT_EQ(stream->Read(buffer, 4), 0);
    EXPECT_TRUE(stream->ReadAll().isEmpty());
    EXPECT_EQ(stream->Size(), 3);
    EXPECT_EQ(stream->Seek(-1, TSeekOrigin::soEnd), 2);
    EXPECT_EQ(stream->ReadAll(), "c");
    EXPECT_EQ(stream->Seek(-10, TSeekOrigin::soCurrent), 0);
    EXPECT_EQ(stream->ReadAll(), "abc");
}

INSTANTIATE_TEST_SUITE_P(MemoryAndReadOnly, StreamOfEitherKind, ::testing::Bool());

TEST(MemoryStream, WritingPastTheEndFillsTheGapWithZeros) {
    QByteArray spent(64, 'x');
    spent.truncate(0);  // keeps its buffer, so stale bytes would show in the gap
    TMemoryStream stream(std::move(spent));
    stream.Seek(8, TSeekOrigin::soBeginning);
    // The eight bytes skipped by the seek become zeros ahead of "ab".
    stream.WriteBuffer("ab", 2);
    EXPECT_EQ(stream.Bytes(), QByteArray(8, '\0') + "ab");
    stream.SetPosition(1);
    stream.WriteBuffer("Z", 1);  // overwrites in place
    EXPECT_EQ(stream.Bytes().size(), 10);
    EXPECT_EQ(stream.Bytes().at(1), 'Z');
}

TEST(ReadOnlyStream, RefusesEveryWrite) {
    TReadOnlyStream stream("abc");
    EXPECT_EQ(MessageOf<EStreamError>([&] { stream.WriteBuffer("x", 1); }), "Stream write error");
    EXPECT_EQ(stream.ReadAll(), "abc");
}

}  // namespace
