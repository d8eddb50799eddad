/*
 * Checks which addresses UrlOpener hands to its launcher and which it refuses with a logged
 * reason. A recording launcher stands in for the system, so no browser starts and the test can see
 * exactly what would have been opened. Open accepts http and https, while OpenAppDetails takes a
 * package identifier and builds a market address from it.
 */
#include "engine/platform/UrlOpener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::UrlOpener;

namespace {

// Keeps what the launcher was asked to open. The callback made by Opener holds a pointer to this
// record, so the record must outlive the opener and stay where it is; in return, succeed may be
// changed at any time before the launch.
struct LaunchRecord {
    std::vector<std::string> opened;
    bool succeed = true;
    UrlOpener Opener() {
        return UrlOpener([this](const std::string& url, std::string& error) {
            opened.push_back(url);
            if (!succeed) {
                error = "no browser";
            }
            return succeed;
        });
    }
};

}  // namespace

TEST(UrlOpener, OpensHttpAndHttpsAddresses) {
    const char* good[] = {"https://play.google.com/store/apps/details?id=com.example.game",
                          "http://example.com", "HTTPS://EXAMPLE.COM/path#part",
                          "https://user@example.com:8443/x", "http://[::1]:8080/"};
    for (const char* url : good) {
        LaunchRecord launcher;
        EXPECT_TRUE(launcher.Opener().Open(url)) << url;
        // The address arrives unaltered: the upper-case scheme is accepted but not rewritten to
        // lower case.
        EXPECT_EQ(launcher.opened, (std::vector<std::string>{url}));
    }
}

TEST(UrlOpener, RefusesEverythingElseWithoutLaunching) {
    struct Case {
        std::string url;
        const char* reason;
    };
    const Case cases[] = {
        {"", "not an address"},
        {"example.com", "not an address"},
        {"market://details?id=com.example.game", "not \"market\""},
        {"file:///etc/passwd", "not \"file\""},
        {"javascript:alert(1)", "not \"javascript\""},
        {"intent://scan/#Intent;scheme=zxing;end", "not \"intent\""},
        {"httpx://example.com", "not \"httpx\""},
        {"https:example.com", "no host"},
        {"https://", "no host"},
        {"https:///path", "no host"},
        {"https://user@/path", "no host"},
        {"https://:80/", "no host"},
        {"https://exa mple.com", "spaces or control"},
        {" https://example.com", "spaces or control"},
        {std::string("https://example.com/\n"), "spaces or control"},
        {std::string("https://example.com/\0x", 22), "spaces or control"},
    };
    for (const Case& c : cases) {
        LaunchRecord launcher;
        LogCapture log;
        EXPECT_FALSE(launcher.Opener().Open(c.url)) << c.url;
        EXPECT_TRUE(launcher.opened.empty()) << c.url;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason)) << c.url;
        // Refusal gives the same verdict without an opener, so a caller can ask beforehand.
        EXPECT_TRUE(UrlOpener::Refusal(c.url)) << c.url;
    }
}

TEST(UrlOpener, ReportsWhenTheSystemCannotOpenTheAddress) {
    LaunchRecord launcher;
    launcher.succeed = false;
    LogCapture log;
    EXPECT_FALSE(launcher.Opener().Open("https://example.com"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no browser"));
}

// The store link is the one address of another scheme, so it is made only from a sound package
// identifier and never from text that could carry more.
TEST(AppDetailsLink, OnlyAPackageIdentifierIsMadeIntoAStoreLink) {
    LogCapture log;
    std::vector<std::string> launched;
    UrlOpener opener([&launched](const std::string& url, std::string&) {
        launched.push_back(url);
        return true;
    });
    EXPECT_TRUE(opener.OpenAppDetails("app.coasterqueue.game"));
    // An accepted identifier has at least two non-empty parts joined by dots, and no part may
    // start with a digit. Characters such as &, space, / and ä are refused; "app.game&x=1" would
    // otherwise add a parameter of its own to the link.
    for (const char* bad : {"", "app", "app.", ".app", "app..game", "app.9game", "app.game&x=1",
                            "app.game id", "app/game.x", "app.gäme"}) {
        EXPECT_FALSE(opener.OpenAppDetails(bad)) << bad;
    }
    // One entry in the list also proves that none of the refused identifiers reached the launcher.
    EXPECT_EQ(launched, (std::vector<std::string>{"market://details?id=app.coasterqueue.game"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "package identifier"));
}
