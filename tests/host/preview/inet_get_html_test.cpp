// The preview's web fetch against a loopback server the tests start
// themselves. Nothing here leaves 127.0.0.1.
#include "host/preview/inet_get_html.h"

#include "platform/codepage/codepage.h"
#include "tests/host/preview/loopback_http_server.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace quenby::preview {
namespace {

using namespace std::chrono_literals;
using test_support::HttpRequest;
using test_support::HttpRoute;
using test_support::LoopbackHttpServer;

// The fetch spins a Qt event loop, which needs the application object.
class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "host_fetch_tests";
        static char* argv[] = {name, nullptr};
        app_ = new QCoreApplication(argc, argv);
    }
    void TearDown() override {
        CloseSession();
        delete app_;
        app_ = nullptr;
    }

private:
    QCoreApplication* app_ = nullptr;
};
[[maybe_unused]] ::testing::Environment* const kQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

constexpr char kAgent[] = "DoCoMo/2.0 ISIM0505(c100;TB;W30;H20)";

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Shift_JIS bytes and the text they stand for: hiragana, half-width
// katakana, an NEC extension character, and two characters whose trail byte
// is the backslash (0x5C), which byte-wise code tends to break.
const std::string kSjisPage =
    "<html><body>"
    "\x82\xB1\x82\xF1\x82\xC9\x82\xBF\x82\xCD"  // こんにちは
    "\xB1\xB2"                                  // ｱｲ
    "\x87\x40"                                  // ①
    "\x95\x5C\x83\x5C"                          // 表ソ
    "</body></html>";
const QString kSjisText = QString::fromStdU16String(u"<html><body>こんにちはｱｲ①表ソ</body></html>");

// Every test starts with the process session closed, limits that turn a
// hang into a quick failure, and a beep that is counted instead of heard.
class FetchTest : public ::testing::Test {
protected:
    void SetUp() override {
        CloseSession();
        SetFetchLimits(FetchLimits{5s, 5s});
        SetBeepHook([this] { ++beeps_; });
    }
    void TearDown() override {
        CloseSession();
        SetFetchLimits(FetchLimits{});
        SetBeepHook({});
    }

    // GetHTML that also reports why it failed, for the failure cases.
    FetchResult Fetch(const std::string& url, const QString& agent = QString::fromLatin1(kAgent)) {
        return ProcessSession().Fetch(Q(url), agent);
    }

    int beeps_ = 0;
    LoopbackHttpServer server_;
};

// --- The request the server sees --------------------------------------------

TEST_F(FetchTest, SendsTheAgentExactlyAsGivenOnAPlainGet) {
    server_.Route("/page", HttpRoute::Page("<html>ok</html>"));
    QString url = Q(server_.Url("/page"));
    EXPECT_EQ(GetHTML(url, QString::fromLatin1(kAgent)), QStringLiteral("<html>ok</html>"));

    const std::vector<HttpRequest> requests = server_.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].request_line, "GET /page HTTP/1.1");
    EXPECT_EQ(requests[0].HeaderValues("User-Agent"), std::vector<std::string>{kAgent});
    EXPECT_EQ(requests[0].Header("Host"), "127.0.0.1:" + std::to_string(server_.port()));
}

TEST_F(FetchTest, AnOpenSessionKeepsItsAgentUntilClosed) {
    server_.Route("/page", HttpRoute::Page("x"));
    EXPECT_FALSE(SessionOpen());
    OpenSession(QStringLiteral("First/1.0"));
    OpenSession(QStringLiteral("Ignored/2.0"));  // already open: no-op
    EXPECT_TRUE(SessionOpen());

    QString url = Q(server_.Url("/page"));
    GetHTML(url, QStringLiteral("Passed/3.0"));
    CloseSession();
    EXPECT_FALSE(SessionOpen());
    // Closed: the next fetch opens the session with its own agent.
    url = Q(server_.Url("/page"));
    GetHTML(url, QStringLiteral("Passed/3.0"));
    EXPECT_TRUE(SessionOpen());

    const std::vector<HttpRequest> requests = server_.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Header("User-Agent"), "First/1.0");
    EXPECT_EQ(requests[1].Header("User-Agent"), "Passed/3.0");
}

TEST_F(FetchTest, AnAgentCannotAddHeaderLines) {
    server_.Route("/page", HttpRoute::Page("x"));
    QString url = Q(server_.Url("/page"));
    GetHTML(url, QStringLiteral("Agent/1.0\r\nX-Injected: 1"));

    const std::vector<HttpRequest> requests = server_.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FALSE(requests[0].Header("X-Injected").has_value());
    EXPECT_EQ(requests[0].Header("User-Agent"), "Agent/1.0X-Injected: 1");
}

TEST_F(FetchTest, NeverAsksACacheAndEveryFetchReachesTheServer) {
    HttpRoute page = HttpRoute::Page("<html>cached?</html>");
    page.headers.emplace_back("ETag", "\"v1\"");
    page.headers.emplace_back("Last-Modified", "Mon, 01 Jan 2001 00:00:00 GMT");
    page.headers.emplace_back("Cache-Control", "max-age=3600");
    server_.Route("/page", page);

    for (int i = 0; i < 2; ++i) {
        QString url = Q(server_.Url("/page"));
        EXPECT_EQ(GetHTML(url, QString::fromLatin1(kAgent)), QStringLiteral("<html>cached?</html>"));
    }
    const std::vector<HttpRequest> requests = server_.Requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const HttpRequest& r : requests) {
        EXPECT_FALSE(r.Header("If-None-Match").has_value()) << r.raw_head;
        EXPECT_FALSE(r.Header("If-Modified-Since").has_value()) << r.raw_head;
        EXPECT_EQ(r.Header("Cache-Control"), "no-cache") << r.raw_head;
    }
}

// --- The page text ------------------------------------------------------------

TEST_F(FetchTest, DecodesTheBodyAsShiftJis) {
    server_.Route("/sjis", HttpRoute::Page(kSjisPage));
    QString url = Q(server_.Url("/sjis"));
    const QString text = GetHTML(url, QString::fromLatin1(kAgent));
    EXPECT_EQ(text, kSjisText);
    EXPECT_EQ(platform::codepage::ToBytes(text.toStdU16String()), kSjisPage);
}

TEST_F(FetchTest, BytesTheCodePageCannotDecodeComeBackUnchanged) {
    // A lone lead byte at the very end and bytes outside the code page.
    const std::string body = std::string("ab\x80\xA0\xFD\xFF") + "\x82\xA0" + "\x82";
    server_.Route("/odd", HttpRoute::Page(body));
    QString url = Q(server_.Url("/odd"));
    const QString text = GetHTML(url, QString::fromLatin1(kAgent));
    EXPECT_EQ(platform::codepage::ToBytes(text.toStdU16String()), body);
}

TEST_F(FetchTest, DoubleByteCharactersSplitBetweenPiecesStayWhole) {
    HttpRoute slow = HttpRoute::Page(kSjisPage);
    slow.piece_size = 3;  // odd, so most pieces end inside a character
    slow.piece_gap = 2ms;
    server_.Route("/slow", slow);
    QString url = Q(server_.Url("/slow"));
    EXPECT_EQ(GetHTML(url, QString::fromLatin1(kAgent)), kSjisText);
}

TEST_F(FetchTest, ATwentyMegabytePageArrivesWhole) {
    // 14 bytes, 10 characters: ｱ漢字abc CR LF 表①
    const std::string piece = "\xB1\x8A\xBF\x8E\x9A" "abc\r\n" "\x95\x5C\x87\x40";
    const std::u16string piece_text = u"ｱ漢字abc\r\n表①";
    const std::size_t repeats = (20u * 1024u * 1024u + piece.size() - 1) / piece.size();
    std::string body;
    body.reserve(piece.size() * repeats);
    for (std::size_t i = 0; i < repeats; ++i) body += piece;
    server_.Route("/big", HttpRoute::Page(body));

    QString url = Q(server_.Url("/big"));
    const QString text = GetHTML(url, QString::fromLatin1(kAgent));
    const QString expected = QString::fromStdU16String(piece_text).repeated(static_cast<qsizetype>(repeats));
    ASSERT_EQ(text.size(), expected.size());
    EXPECT_TRUE(text == expected);  // not EXPECT_EQ: a mismatch would print 40 MB
}

TEST_F(FetchTest, ACompressedPageIsUnpacked) {
    // Its Content-Length counts the compressed bytes, fewer than the page's.
    std::string page;
    for (int i = 0; i < 200; ++i) page += kSjisPage;
    const QByteArray packed = qCompress(QByteArray::fromStdString(page)).mid(4);  // zlib stream, as "deflate" is
    HttpRoute route = HttpRoute::Page(packed.toStdString());
    route.headers.emplace_back("Content-Encoding", "deflate");
    server_.Route("/packed", route);
    ASSERT_LT(static_cast<std::size_t>(packed.size()), page.size());

    const FetchResult r = Fetch(server_.Url("/packed"));
    EXPECT_EQ(r.status, FetchStatus::kOk) << r.detail.toStdString();
    EXPECT_TRUE(r.text == kSjisText.repeated(200));
}

TEST_F(FetchTest, AnEmptyPageIsASuccessWithNoText) {
    server_.Route("/empty", HttpRoute::Page(""));
    const FetchResult r = Fetch(server_.Url("/empty"));
    EXPECT_EQ(r.status, FetchStatus::kOk);
    EXPECT_TRUE(r.text.isEmpty());
    EXPECT_EQ(r.address, Q(server_.Url("/empty")));
}

// --- Status codes and redirections ---------------------------------------------

TEST_F(FetchTest, ErrorStatusPagesAreShownLikeAnyPage) {
    const int statuses[] = {400, 401, 403, 404, 405, 410, 418, 429, 500, 501, 503, 599};
    for (const int status : statuses) {
        SCOPED_TRACE(status);
        const std::string path = "/status" + std::to_string(status);
        const std::string body = "<html>status " + std::to_string(status) + "</html>";
        server_.Route(path, HttpRoute::Page(body, status));
        QString url = Q(server_.Url(path) + "#part");
        EXPECT_EQ(GetHTML(url, QString::fromLatin1(kAgent)), Q(body));
        EXPECT_EQ(url, Q(server_.Url(path)));
    }
    EXPECT_EQ(beeps_, 2 * static_cast<int>(std::size(statuses)));
}

TEST_F(FetchTest, AnErrorPageBrokenOffIsStillAFailure) {
    HttpRoute broken = HttpRoute::Page(std::string(2000, 'x'), 404);
    broken.cut_body_after = 100;
    broken.close_after_cut = true;
    server_.Route("/broken", broken);
    const FetchResult r = Fetch(server_.Url("/broken"));
    EXPECT_EQ(r.status, FetchStatus::kNetworkError);
    EXPECT_TRUE(r.text.isEmpty());
}

TEST_F(FetchTest, ARedirectChainEndsAtTheFinalAddress) {
    LoopbackHttpServer other;
    server_.Route("/start", HttpRoute::Redirect(301, other.Url("/two")));
    other.Route("/two", HttpRoute::Redirect(302, "/three"));
    other.Route("/three", HttpRoute::Redirect(307, "/final/page.html?x=1&y=%E3%81%82#frag"));
    other.Route("/final/page.html", HttpRoute::Page(kSjisPage));

    QString url = Q(server_.Url("/start"));
    EXPECT_EQ(GetHTML(url, QString::fromLatin1(kAgent)), kSjisText);
    EXPECT_EQ(url, Q(other.Url("/final/page.html?x=1&y=%E3%81%82")));
    EXPECT_EQ(beeps_, 2);

    // Every hop asked once, each with the agent.
    EXPECT_EQ(server_.CountRequests("/start"), 1u);
    const std::vector<HttpRequest> hops = other.Requests();
    ASSERT_EQ(hops.size(), 3u);
    EXPECT_EQ(hops[2].target, "/final/page.html?x=1&y=%E3%81%82");
    for (const HttpRequest& hop : hops) EXPECT_EQ(hop.Header("User-Agent"), kAgent) << hop.request_line;
}

TEST_F(FetchTest, TheLongestAllowedChainWorksAndALoopFails) {
    // /r0 -> /r1 -> ... -> /rN, N = the most redirections a page may take.
    for (int i = 0; i < kMaxRedirects; ++i)
        server_.Route("/r" + std::to_string(i), HttpRoute::Redirect(302, "/r" + std::to_string(i + 1)));
    server_.Route("/r" + std::to_string(kMaxRedirects), HttpRoute::Page("end of the chain"));
    QString url = Q(server_.Url("/r0"));
    EXPECT_EQ(GetHTML(url, QString::fromLatin1(kAgent)), QStringLiteral("end of the chain"));
    EXPECT_EQ(url, Q(server_.Url("/r" + std::to_string(kMaxRedirects))));

    server_.Route("/loop", HttpRoute::Redirect(302, "/loop"));
    const QString before = Q(server_.Url("/loop"));
    url = before;
    EXPECT_EQ(GetHTML(url, QString::fromLatin1(kAgent)), QString());
    EXPECT_EQ(url, before);
    EXPECT_EQ(beeps_, 2);  // the chain's page only
    EXPECT_EQ(server_.CountRequests("/loop"), static_cast<std::size_t>(kMaxRedirects) + 1);
}

TEST_F(FetchTest, RedirectionsElsewhereThanHttpFail) {
    server_.Route("/to-ftp", HttpRoute::Redirect(301, "ftp://127.0.0.1/file"));
    server_.Route("/to-nowhere", HttpRoute::Redirect(302, "http://"));
    for (const char* path : {"/to-ftp", "/to-nowhere"}) {
        SCOPED_TRACE(path);
        const FetchResult r = Fetch(server_.Url(path));
        EXPECT_EQ(r.status, FetchStatus::kNetworkError);
        EXPECT_TRUE(r.address.isEmpty());
    }
}

TEST_F(FetchTest, ARedirectionWithoutALocationIsShownAsAPage) {
    server_.Route("/moved", HttpRoute::Page("<html>moved, but where?</html>", 302));
    QString url = Q(server_.Url("/moved"));
    EXPECT_EQ(GetHTML(url, QString::fromLatin1(kAgent)), QStringLiteral("<html>moved, but where?</html>"));
    EXPECT_EQ(url, Q(server_.Url("/moved")));
}

// --- Failures ---------------------------------------------------------------------

TEST_F(FetchTest, MalformedAddressesFailWithoutTouchingUrl) {
    const std::vector<QString> addresses = {
        QString(),
        QStringLiteral("   "),
        QStringLiteral("http://"),
        QStringLiteral("ht!tp://x"),
        QStringLiteral("ftp://127.0.0.1/"),
        QStringLiteral("file:///etc/passwd"),
        QStringLiteral("http://[::1"),
        QStringLiteral("127.0.0.1/page"),
        QStringLiteral("/relative/page.html"),
        QStringLiteral("http://exa mple.jp/"),
    };
    for (const QString& address : addresses) {
        SCOPED_TRACE(address.toStdString());
        QString url = address;
        EXPECT_EQ(GetHTML(url, QString::fromLatin1(kAgent)), QString());
        EXPECT_EQ(url, address);
        EXPECT_EQ(ProcessSession().Fetch(address, QString::fromLatin1(kAgent)).status, FetchStatus::kBadAddress);
    }
    EXPECT_EQ(beeps_, 0);
}

TEST_F(FetchTest, ARefusedConnectionFails) {
    const std::string address = "http://127.0.0.1:" + std::to_string(test_support::UnusedLoopbackPort()) + "/";
    QString url = Q(address);
    EXPECT_EQ(GetHTML(url, QString::fromLatin1(kAgent)), QString());
    EXPECT_EQ(url, Q(address));
    EXPECT_EQ(Fetch(address).status, FetchStatus::kNetworkError);
    EXPECT_EQ(beeps_, 0);
}

TEST_F(FetchTest, AServerThatNeverAnswersFailsAfterTheReceiveLimit) {
    SetFetchLimits(FetchLimits{5s, 300ms});
    server_.Route("/stall", HttpRoute::Silent());
    const QString before = Q(server_.Url("/stall"));
    QString url = before;
    EXPECT_EQ(GetHTML(url, QString::fromLatin1(kAgent)), QString());
    EXPECT_EQ(url, before);
    EXPECT_EQ(beeps_, 0);
    // The request did go out: it is the silence after it that ended it.
    EXPECT_EQ(Fetch(server_.Url("/stall")).status, FetchStatus::kReceiveTimeout);
    EXPECT_EQ(server_.CountRequests("/stall"), 2u);
}

TEST_F(FetchTest, APageThatStopsHalfwayGivesNoPartialText) {
    SetFetchLimits(FetchLimits{5s, 300ms});
    HttpRoute stalls = HttpRoute::Page(kSjisPage);
    stalls.cut_body_after = 10;
    server_.Route("/stalls", stalls);
    HttpRoute breaks = HttpRoute::Page(kSjisPage);
    breaks.cut_body_after = 10;
    breaks.close_after_cut = true;
    server_.Route("/breaks", breaks);

    const FetchResult stalled = Fetch(server_.Url("/stalls"));
    EXPECT_EQ(stalled.status, FetchStatus::kReceiveTimeout);
    EXPECT_TRUE(stalled.text.isEmpty());
    const FetchResult broken = Fetch(server_.Url("/breaks"));
    EXPECT_EQ(broken.status, FetchStatus::kNetworkError);
    EXPECT_TRUE(broken.text.isEmpty());

    QString url = Q(server_.Url("/breaks"));
    EXPECT_EQ(GetHTML(url, QString::fromLatin1(kAgent)), QString());
    EXPECT_EQ(url, Q(server_.Url("/breaks")));
    EXPECT_EQ(beeps_, 0);
}

TEST_F(FetchTest, ASlowButSteadyPageIsNotCutOff) {
    // Each piece restarts the receive limit, so the whole transfer may take
    // longer than the limit as long as no single gap does.
    SetFetchLimits(FetchLimits{5s, 400ms});
    HttpRoute slow = HttpRoute::Page(kSjisPage);
    slow.piece_size = 4;
    slow.piece_gap = 50ms;  // 11 pieces: about 0.55 s in all
    server_.Route("/slow", slow);
    const FetchResult r = Fetch(server_.Url("/slow"));
    EXPECT_EQ(r.status, FetchStatus::kOk) << r.detail.toStdString();
    EXPECT_EQ(r.text, kSjisText);
}

TEST_F(FetchTest, AHandshakeThatNeverCompletesFailsAfterTheConnectLimit) {
    SetFetchLimits(FetchLimits{300ms, 30s});
    test_support::StuckHandshakePort stuck;
    const FetchResult r = Fetch(stuck.Url("/"));
    EXPECT_EQ(r.status, FetchStatus::kConnectTimeout) << r.detail.toStdString();
    EXPECT_TRUE(r.address.isEmpty());
}

TEST_F(FetchTest, APageOverTheSizeLimitFailsRatherThanBeingCut) {
    FetchLimits limits{5s, 5s};
    limits.max_body_bytes = 1000;
    SetFetchLimits(limits);
    server_.Route("/fits", HttpRoute::Page(std::string(1000, 'a')));
    server_.Route("/over", HttpRoute::Page(std::string(1001, 'a')));
    EXPECT_EQ(Fetch(server_.Url("/fits")).text.size(), 1000);
    const FetchResult over = Fetch(server_.Url("/over"));
    EXPECT_EQ(over.status, FetchStatus::kTooLarge);
    EXPECT_TRUE(over.text.isEmpty());
}

// --- The event loop and the session ---------------------------------------------

TEST_F(FetchTest, AFetchStartedDuringAFetchIsRefusedAndTheFirstOneCompletes) {
    HttpRoute held = HttpRoute::Page(kSjisPage);
    held.held = true;
    server_.Route("/held", held);
    server_.Route("/other", HttpRoute::Page("other"));

    const QString nested_before = Q(server_.Url("/other"));
    QString nested_url = nested_before;
    QString nested_text = QStringLiteral("not run");
    bool was_busy = false;
    // The user interface keeps running during the fetch: this timer fires
    // inside it, and the answer is only let go from there.
    QTimer::singleShot(0, [&] {
        was_busy = ProcessSession().Busy();
        nested_text = GetHTML(nested_url, QString::fromLatin1(kAgent));
        server_.OpenGate();
    });
    QString url = Q(server_.Url("/held"));
    EXPECT_EQ(GetHTML(url, QString::fromLatin1(kAgent)), kSjisText);

    EXPECT_TRUE(was_busy);
    EXPECT_EQ(nested_text, QString());
    EXPECT_EQ(nested_url, nested_before);
    EXPECT_EQ(server_.CountRequests("/other"), 0u);
    EXPECT_FALSE(ProcessSession().Busy());
    EXPECT_EQ(beeps_, 2);
    // Not busy any more: the next fetch goes through.
    EXPECT_EQ(GetHTML(nested_url, QString::fromLatin1(kAgent)), QStringLiteral("other"));
}

TEST_F(FetchTest, ClosingTheSessionDuringAFetchBreaksItOff) {
    HttpRoute held = HttpRoute::Page("late");
    held.held = true;
    server_.Route("/held", held);
    bool open_inside = true;
    QTimer::singleShot(0, [&] {
        CloseSession();
        open_inside = SessionOpen();
        server_.OpenGate();
    });
    const FetchResult r = Fetch(server_.Url("/held"));
    EXPECT_EQ(r.status, FetchStatus::kClosed);
    EXPECT_TRUE(r.text.isEmpty());
    EXPECT_FALSE(open_inside);
    EXPECT_FALSE(SessionOpen());
    EXPECT_EQ(beeps_, 0);

    // The next fetch opens a fresh session.
    QString url = Q(server_.Url("/held"));
    EXPECT_EQ(GetHTML(url, QString::fromLatin1(kAgent)), QStringLiteral("late"));
    EXPECT_TRUE(SessionOpen());
}

TEST_F(FetchTest, ASessionReopenedDuringTheFetchThatClosedItStaysOpen) {
    HttpRoute held = HttpRoute::Page("late");
    held.held = true;
    server_.Route("/held", held);
    QTimer::singleShot(0, [&] {
        CloseSession();
        OpenSession(QStringLiteral("Reopened/1.0"));
        server_.OpenGate();
    });
    EXPECT_EQ(Fetch(server_.Url("/held")).status, FetchStatus::kClosed);
    EXPECT_TRUE(SessionOpen());
    EXPECT_EQ(ProcessSession().Agent(), QStringLiteral("Reopened/1.0"));
}

TEST_F(FetchTest, SeparateSessionsKeepSeparateAgentsAndBeeps) {
    server_.Route("/page", HttpRoute::Page("x"));
    InetSession mine;
    mine.SetBeepHook([] {});
    mine.Open(QStringLiteral("Mine/1.0"));
    OpenSession(QStringLiteral("Process/1.0"));
    EXPECT_EQ(mine.Fetch(Q(server_.Url("/page")), QString()).status, FetchStatus::kOk);
    EXPECT_EQ(Fetch(server_.Url("/page")).status, FetchStatus::kOk);
    const std::vector<HttpRequest> requests = server_.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Header("User-Agent"), "Mine/1.0");
    EXPECT_EQ(requests[1].Header("User-Agent"), "Process/1.0");
    EXPECT_EQ(beeps_, 2);  // only the process session's hook counts here
}

TEST_F(FetchTest, AFetchFromAnotherThreadIsRefused) {
    server_.Route("/page", HttpRoute::Page("x"));
    FetchResult r;
    QString url = Q(server_.Url("/page"));
    QString text = QStringLiteral("not run");
    std::thread([&] {
        r = Fetch(server_.Url("/page"));
        text = GetHTML(url, QString::fromLatin1(kAgent));
    }).join();
    EXPECT_EQ(r.status, FetchStatus::kNoEventLoop);
    EXPECT_EQ(text, QString());
    EXPECT_EQ(url, Q(server_.Url("/page")));
    EXPECT_FALSE(SessionOpen());
    EXPECT_TRUE(server_.Requests().empty());
}

// --- Addresses ------------------------------------------------------------------

TEST(RequestedAddressTest, KeepsWhatWasRequestedAndDropsTheRest) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"http://example.jp/a/b.html?x=1#top", "http://example.jp/a/b.html?x=1"},
        {"http://Example.JP", "http://example.jp/"},
        {"http://example.jp:80/a", "http://example.jp/a"},
        {"http://example.jp:8080/a", "http://example.jp:8080/a"},
        {"https://example.jp:443/a", "https://example.jp/a"},
        {"https://example.jp:80/a", "https://example.jp:80/a"},
        {"http://user:secret@example.jp/a", "http://example.jp/a"},
        {"http://[::1]:8080/x", "http://[::1]:8080/x"},
        {"http://example.jp/%E3%81%82?q=%E3%81%84", "http://example.jp/%E3%81%82?q=%E3%81%84"},
        {"http://example.jp/?", "http://example.jp/?"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RequestedAddress(QUrl(QString::fromUtf8(c.in))), QString::fromUtf8(c.out)) << c.in;
    }
    // Characters the user typed unencoded come back as they were sent.
    EXPECT_EQ(RequestedAddress(QUrl(QString::fromStdU16String(u"http://example.jp/あ"))),
              QStringLiteral("http://example.jp/%E3%81%82"));
}

TEST(RedirectTargetTest, FollowsWithinHttpAndUpToHttpsButNeverDown) {
    const QUrl http(QStringLiteral("http://a.example.jp/dir/page.html?q=1"));
    const QUrl https(QStringLiteral("https://a.example.jp/dir/page.html"));
    const struct {
        const QUrl* from;
        const char* location;
        const char* to;  // nullptr: not followed
    } cases[] = {
        {&http, "other.html", "http://a.example.jp/dir/other.html"},
        {&http, "/root?x=1#f", "http://a.example.jp/root?x=1#f"},
        {&http, "//b.example.jp/p", "http://b.example.jp/p"},
        {&http, " https://b.example.jp:8443/p ", "https://b.example.jp:8443/p"},
        {&https, "/p", "https://a.example.jp/p"},
        {&https, "https://b.example.jp/", "https://b.example.jp/"},
        {&https, "http://a.example.jp/p", nullptr},
        {&https, "//b.example.jp/p", "https://b.example.jp/p"},
        {&http, "ftp://a.example.jp/f", nullptr},
        {&http, "javascript:alert(1)", nullptr},
        {&http, "http://", nullptr},
        {&http, "http://[::1", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from->toString().toStdString()) + " -> " + c.location);
        const std::optional<QUrl> to = RedirectTarget(*c.from, QByteArray(c.location));
        if (c.to == nullptr) {
            EXPECT_FALSE(to.has_value());
        } else {
            ASSERT_TRUE(to.has_value());
            EXPECT_EQ(to->toString(), QString::fromUtf8(c.to));
        }
    }
}

TEST(ParseFetchAddressTest, AcceptsOnlyAbsoluteHttpAddressesWithAHost) {
    EXPECT_TRUE(ParseFetchAddress(QStringLiteral("http://example.jp/")));
    EXPECT_TRUE(ParseFetchAddress(QStringLiteral("  HTTPS://example.jp/a?b#c  ")));
    EXPECT_TRUE(ParseFetchAddress(QStringLiteral("http://127.0.0.1:8080")));
    for (const char* bad : {"", "http://", "http:///path", "ht!tp://x", "ftp://127.0.0.1/", "mailto:a@b.jp",
                            "http://[::1", "example.jp/page", "//example.jp/page", "http://exa mple.jp/"}) {
        EXPECT_FALSE(ParseFetchAddress(QString::fromUtf8(bad))) << bad;
    }
}

}  // namespace
}  // namespace quenby::preview
