// Reading the final status of an upload's reply from the bytes received so far.
#include "fileshare/upload_reply_status.h"

#include <QByteArray>
#include <gtest/gtest.h>

namespace {

using State = UploadReplyStatus::State;

TEST(UploadReplyStatusTest, Replies)
{
    struct Case {
        QByteArray received;
        State state;
        int status;
    };
    // This reply is 25 bytes long, so 3000 of them make 75000 bytes. That case is Invalid although
    // each line in it is short: the run of interim replies is bounded too.
    const QByteArray interim = "HTTP/1.1 100 Continue\r\n\r\n";
    // A status line counts once its line feed has arrived, so "HTTP/1.1 200 OK\r" is still
    // Incomplete. A finished line without a usable code is Complete with status 0, while Invalid
    // is kept for input that is too long. "HTTP/1.1 200 " has 13 bytes: with 8192 more the line
    // has 8205 and is rejected, ended or not; with 8172 more it has 8185 and passes.
    const Case cases[] = {
        { "", State::Incomplete, 0 },
        { "HTTP/1.1 200 OK", State::Incomplete, 0 },
        { "HTTP/1.1 200 OK\r", State::Incomplete, 0 },
        { "HTTP/1.1 200 OK\r\n", State::Complete, 200 },
        { "HTTP/1.1 204\r\nrest", State::Complete, 204 },
        { "HTTP/1.0 413 Payload Too Large\r\n\r\nbody", State::Complete, 413 },
        { "HTTP/1.1 302 Found\r\nLocation: /x\r\n\r\n", State::Complete, 302 },
        { "HTTP/1.1 OK\r\n", State::Complete, 0 },
        { "HTTP/1.1 2000 OK\r\n", State::Complete, 0 },
        { "HTTP/1.1 20x OK\r\n", State::Complete, 0 },
        { "HTTP/1.1 -20 OK\r\n", State::Complete, 0 },
        { "ICY 200 OK\r\n", State::Complete, 0 },
        { "\r\n", State::Complete, 0 },
        { interim, State::Incomplete, 0 },
        { "HTTP/1.1 100 Continue\r\nX: 1\r\n", State::Incomplete, 0 },
        { interim + "HTTP/1.1 103 Early Hints\r\nLink: x\r\n\r\nHTTP/1.1 201 Created\r\n", State::Complete, 201 },
        { interim + "HTTP/1.1 500 Oops\r\n", State::Complete, 500 },
        { "HTTP/1.1 200 " + QByteArray(8 * 1024, 'x'), State::Invalid, 0 },
        { "HTTP/1.1 200 " + QByteArray(8 * 1024, 'x') + "\r\n", State::Invalid, 0 },
        { "HTTP/1.1 200 " + QByteArray(8 * 1024 - 20, 'x') + "\r\n", State::Complete, 200 },
        { interim.repeated(3000), State::Invalid, 0 },
        { "HTTP/1.1 100 Continue\r\n" + QByteArray(70 * 1024, 'h'), State::Invalid, 0 },
    };
    for (const Case& c : cases) {
        const UploadReplyStatus status = readUploadReplyStatus(c.received);
        // Some cases are tens of kilobytes long, so a failure prints the first 60 bytes.
        EXPECT_EQ(status.state, c.state) << c.received.left(60).toStdString();
        EXPECT_EQ(status.status, c.status) << c.received.left(60).toStdString();
    }
}

} // namespace
