// The notes file is read up to 4 MB: a longer answer, announced or not, is stopped there and
// told as too large, so that no server can fill the editor's memory.

#include "HttpAnswerPeer.h"

#include "server/NotesFetcher.h"

#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace timetable::test {
namespace {

// 4 MiB, that is 4,194,304 bytes. The cases below sit at exactly this size and at one byte past
// it, so the boundary is tested from both sides.
constexpr qint64 kLimit = 4 * 1024 * 1024;

QByteArray head(const QByteArray &extra)
{
    // The closing "\r\n" after the extra headers makes the blank line that ends the header block.
    // With head({}) no Content-Length is sent, so the body can end only when the peer closes.
    return "HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=utf-8\r\n" + extra + "\r\n";
}

// For example, lengthHead(kLimit + 1) announces "Content-Length: 4194305", which is more than the
// limit before any body byte arrives.
QByteArray lengthHead(qint64 length)
{
    return head("Content-Length: " + QByteArray::number(length) + "\r\n");
}

// One answer the peer plays. bodyBytes and closeAfterBody go to HttpAnswerPeer as given, and
// outcome is what the fetcher must report for it.
struct AnswerCase {
    const char *what;
    QByteArray head;
    qint64 bodyBytes;
    bool closeAfterBody;
    FetchedText::Outcome outcome;
};

// This lets gtest print a failing case by its what text rather than as raw bytes.
void PrintTo(const AnswerCase &c, std::ostream *os)
{
    *os << c.what;
}

class NotesAnswerSize : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(NotesAnswerSize, IsReadUpToTheLimitAndStoppedPastIt)
{
    const AnswerCase &c = GetParam();
    HttpAnswerPeer peer(c.head, c.bodyBytes, c.closeAfterBody);
    NotesFetcher fetcher;
    std::optional<FetchedText> result;
    int answers = 0;
    QObject::connect(&fetcher, &NotesFetcher::fetched, [&](const FetchedText &text) {
        result = text;
        ++answers;
    });
    fetcher.fetch(notesFileUrl(QStringLiteral("127.0.0.1"), QString::number(peer.port())), QStringLiteral("чтение"),
                  QStringLiteral("секрет"));
    // qWaitFor keeps the event loop running for up to 60 s, so the fetcher and the peer in this
    // process can exchange data meanwhile.
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 60000));
    EXPECT_EQ(result->outcome, c.outcome);
    if (c.outcome == FetchedText::Outcome::Received) {
        EXPECT_EQ(result->body.size(), c.bodyBytes);
        return;
    }
    // A refused answer passes on no partial text.
    EXPECT_TRUE(result->body.isEmpty());
    // The editor left the connection instead of reading on, having taken little more than the
    // limit (what the system's buffers hold besides).
    EXPECT_TRUE(QTest::qWaitFor([&] { return peer.clientLeft(); }, 10000));
    // The bound is 8 * kLimit = 32 MiB. The endless and 700 MB cases would send far past it if the
    // fetcher kept reading.
    EXPECT_LT(peer.bodySent(), 8 * kLimit);
    RecordProperty("body bytes sent", QByteArray::number(peer.bodySent()).toStdString());
    // The 100 ms pause gives a late second emission time to be counted.
    QTest::qWait(100);
    EXPECT_EQ(answers, 1);
}

// The cases are named by their index, because the what texts hold spaces, which gtest does not
// allow in parameter names. In the case with bodyBytes 0, no body ever comes, so the refusal has
// to rest on the announced length alone.
INSTANTIATE_TEST_SUITE_P(
    Answers, NotesAnswerSize,
    ::testing::Values(
        AnswerCase{"exactly the limit, its length announced", lengthHead(kLimit), kLimit, true,
                   FetchedText::Outcome::Received},
        AnswerCase{"exactly the limit, ended by closing", head({}), kLimit, true, FetchedText::Outcome::Received},
        AnswerCase{"one byte past the limit, ended by closing", head({}), kLimit + 1, true,
                   FetchedText::Outcome::TooLarge},
        AnswerCase{"700 MB announced", lengthHead(700LL * 1024 * 1024), HttpAnswerPeer::kEndless, false,
                   FetchedText::Outcome::TooLarge},
        AnswerCase{"one byte past the limit announced, the body not yet sent", lengthHead(kLimit + 1), 0, false,
                   FetchedText::Outcome::TooLarge},
        AnswerCase{"a body without end", head({}), HttpAnswerPeer::kEndless, false, FetchedText::Outcome::TooLarge}),
    [](const ::testing::TestParamInfo<AnswerCase> &info) { return std::to_string(info.index); });

}  // namespace
}  // namespace timetable::test
