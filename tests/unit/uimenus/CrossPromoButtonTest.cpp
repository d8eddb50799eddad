/*
 * Checks the cross-promotion button against a real loopback web server. A test writes a page for
 * the server, Fetch hands its address to CrossPromotion, and Settle runs frames until the requests
 * are done; the page's og:image names the icon, which the button then shows. Refused pages and
 * icons have to leave a warning, no button and no stored address. Addresses that a tap would open
 * are recorded in opened instead. The files and the server are shared by a suite's tests, while
 * the promotion is new for each test.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/platform/RecordingUrlLauncher.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Image.h"
#include "game/meta/NetworkAccess.h"
#include "game/remote/CrossPromotion.h"
#include "game/remote/LocalFileRemoteConfig.h"
#include "game/remote/RemoteConfigReader.h"
#include "game/ui/CrossPromoBtn.h"
#include "tests/support/FileText.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"
#include "tests/unit/uimenus/MenuScreensFixture.h"

namespace {

// Writes an opaque RGBA image, either one flat colour or noise. The generator has a fixed seed, so
// the noise is the same on each run.
void WritePng(const std::string& file, int width, int height, bool noise = false) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    std::mt19937 random(7);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = noise ? static_cast<std::uint8_t>(random()) : 240;
        pixels[i + 1] = noise ? static_cast<std::uint8_t>(random()) : 120;
        pixels[i + 2] = noise ? static_cast<std::uint8_t>(random()) : 30;
        pixels[i + 3] = 255;
    }
    stbi_write_png(file.c_str(), width, height, 4, pixels.data(), width * 4);
}

void WriteJpeg(const std::string& file, int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3, 90);
    stbi_write_jpg(file.c_str(), width, height, 3, pixels.data(), 90);
}

// The address goes in unescaped, so it must not contain a double quote.
std::string PageWithImage(const std::string& address) {
    return "<html><head><title>Another game</title>\n<meta property=\"og:image\" content=\"" +
           address + "\" />\n</head><body>Play it</body></html>";
}

// The icons and pages the loopback server hands out, made once for every test.
class PromotedFiles {
public:
    PromotedFiles() {
        // 64 x 48 and 40 x 40 differ, so a test can tell which icon arrived; wide.png and tall.png
        // are each one pixel over the 1024 limit, on one side only.
        WritePng(folder.File("icon.png"), 64, 48);
        WriteJpeg(folder.File("icon.jpg"), 40, 40);
        WritePng(folder.File("wide.png"), 1025, 8);
        WritePng(folder.File("tall.png"), 8, 1025);
        // Noise does not pack, so a 1024 x 1024 image is far above 2 MiB.
        WritePng(folder.File("heavy.png"), 1024, 1024, true);
        WriteFile(folder.File("text.png"), "this is a page of text, not an image");
        // Starts with the real PNG signature, so it is taken for a PNG and fails only when
        // decoded, unlike text.png, which is refused for its kind.
        WriteFile(folder.File("broken.png"), std::string("\x89PNG\r\n\x1a\n", 8) + "garbage");
        server = std::make_unique<LoopbackServer>(
            std::vector<std::string>{"--files-dir", folder.Path().string()});
    }
    // A page whose og:image is `image` (a file of the server when it has no scheme).
    std::string Page(const std::string& name, const std::string& image) {
        // Any colon counts as a scheme: "icon.png" becomes an address on the server, while
        // "javascript:alert(1)" goes into the page unchanged.
        const std::string address =
            image.find(':') == std::string::npos ? server->Url("/files/" + image) : image;
        WriteFile(folder.File(name), PageWithImage(address));
        return server->Url("/files/" + name);
    }
    std::string RawPage(const std::string& name, const std::string& text) {
        WriteFile(folder.File(name), text);
        return server->Url("/files/" + name);
    }
    int Port() const { return server->Port(); }

private:
    TempFolder folder;
    // Declared after folder, so it is destroyed first and its files stay in place while it runs.
    std::unique_ptr<LoopbackServer> server;
};

// The returning player's main menu with the cross-promotion on the persistent object and
// addresses recorded instead of opened.
class CrossPromoButtonTest : public MenuScreensFixture {
protected:
    // Runs once for each suite built on this fixture, so each suite gets its own folder and
    // server.
    static void SetUpTestSuite() { files = new PromotedFiles(); }
    static void TearDownTestSuite() {
        delete files;
        files = nullptr;
    }

    void SetUp() override {
        ASSERT_NE(files->Port(), 0) << "the loopback server did not start";
        MenuScreensFixture::SetUp();
        NetworkAccess::Install(NetworkSettings{}, true);
        engine::UrlOpener::InstallPlatformLauncher(engine::RecordingUrlLauncher::Make());
        // The subscription refers to this fixture and fills opened. It is a scoped connection
        // declared after opened, so it ends before the list is destroyed.
        recorded = engine::RecordingUrlLauncher::OnAddressRecorded.Subscribe(
            [this](const std::string& url) { opened.push_back(url); });
        promotion = &game->gameObject().AddComponent<CrossPromotion>();
    }

    void TearDown() override {
        // The launcher is installed through a static call and would otherwise stay in place after
        // this test.
        engine::UrlOpener::InstallPlatformLauncher({});
        MenuScreensFixture::TearDown();
    }

    // Frames until no request is left, for at most 20 s of wall time.
    void Settle() {
        // Requests run over real sockets, so the limit is wall time; manual-clock frames can pass
        // far faster than an answer arrives.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // At least one frame runs before the count is read, and the short sleep gives the network
        // time. The loop ends at the first frame with nothing pending, so the icon's request has
        // to be queued while the page's answer is handled.
        do {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while (engine::HttpClient::Current().PendingCount() > 0 &&
                 std::chrono::steady_clock::now() < deadline);
        Frames(1);
    }

    void Fetch(const std::string& page) {
        promotion->SetCrossUrl(page);
        promotion->GetCrossPromoData();
        Settle();
    }

    // The button as the player meets it: found on the screen, with its icon.
    CrossPromoBtn* Button() { return engine::FindObjectOfType<CrossPromoBtn>(); }

    static inline PromotedFiles* files = nullptr;
    CrossPromotion* promotion = nullptr;
    std::vector<std::string> opened;
    engine::ScopedConnection recorded;
};

struct IconCase {
    const char* name;
    const char* image;
    int width;
    int height;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// IconCase; without it a failure would print the raw bytes of the struct.
void PrintTo(const IconCase& c, std::ostream* out) {
    *out << c.name;
}

class CrossPromoShown : public CrossPromoButtonTest,
                        public ::testing::WithParamInterface<IconCase> {};

struct RefusalCase {
    enum class Page { WithImage, Raw, Address };
    const char* name;
    // Decides how text is used: put into a generated page, served as the page itself, or fetched
    // directly as an address.
    Page kind;
    // The og:image of the page, the page's whole text, or the page's address.
    const char* text;
    // A part of the expected warning, not the whole message.
    const char* logged;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class CrossPromoRefused : public CrossPromoButtonTest,
                          public ::testing::WithParamInterface<RefusalCase> {};

}  // namespace

// The icon arrives while the menu shows, appears in the button at once, and a tap opens the
// promoted page.
TEST_P(CrossPromoShown, TheIconShowsAndATapOpensThePage) {
    ASSERT_NE(Button(), nullptr);
    EXPECT_FALSE(Button()->IsShown());
    const std::string page = files->Page(std::string(GetParam().name) + ".html", GetParam().image);
    Fetch(page);
    ASSERT_TRUE(Button()->IsShown()) << promotion->Snapshot().dump();
    const auto& sprite = Button()->GetIconImage()->sprite();
    ASSERT_TRUE(sprite.has_value());
    EXPECT_EQ(sprite->texture->width(), GetParam().width);
    EXPECT_EQ(sprite->texture->height(), GetParam().height);
    EXPECT_EQ(promotion->GetCrossData().gameUrl, page);

    Tap(CrossPromoBtn::ElementName);
    EXPECT_EQ(opened, (std::vector<std::string>{page}));
}

INSTANTIATE_TEST_SUITE_P(Icons, CrossPromoShown,
                         ::testing::Values(IconCase{"Png", "icon.png", 64, 48},
                                           IconCase{"Jpeg", "icon.jpg", 40, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

// A fetch of another page drops the icon at once, so the button never shows one game's icon for
// another game's page; it stays hidden when the new page has none.
TEST_F(CrossPromoButtonTest, ALaterFetchDropsTheIconOfThePageBefore) {
    Fetch(files->Page("first.html", "icon.png"));
    ASSERT_TRUE(Button()->IsShown());
    promotion->SetCrossUrl(files->RawPage("second.html", "<html><head></head></html>"));
    promotion->GetCrossPromoData();
    // No frame has run since the call, so the old icon has to go while the new fetch is being
    // started, not when its answer comes.
    EXPECT_FALSE(Button()->IsShown()) << "while the second page is fetched";
    Settle();
    EXPECT_FALSE(Button()->IsShown());
    // FindElement gives null for a hidden button, while Button() still finds the component.
    EXPECT_EQ(interface->FindElement(CrossPromoBtn::ElementName), nullptr);
}

// Whatever goes wrong on the way, the reason is logged, there is no icon and no button.
TEST_P(CrossPromoRefused, NothingIsShownAndTheReasonIsLogged) {
    const RefusalCase& c = GetParam();
    const std::string file = std::string(c.name) + ".html";
    switch (c.kind) {
        case RefusalCase::Page::WithImage:
            Fetch(files->Page(file, c.text));
            break;
        case RefusalCase::Page::Raw:
            Fetch(files->RawPage(file, c.text));
            break;
        case RefusalCase::Page::Address:
            Fetch(c.text);
            break;
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.logged))
        << "want \"" << c.logged << "\" after " << promotion->Snapshot().dump();
    EXPECT_FALSE(Button()->IsShown());
    EXPECT_EQ(promotion->GetCrossData().iconSp, nullptr);
    // Empty even when the page itself loaded and only its icon was refused, as with wide.png, so a
    // page without an icon is not offered.
    EXPECT_TRUE(promotion->GetCrossData().gameUrl.empty());
    EXPECT_EQ(interface->FindElement(CrossPromoBtn::ElementName), nullptr);
    EXPECT_TRUE(opened.empty());
}

constexpr auto WithImage = RefusalCase::Page::WithImage;
constexpr auto Raw = RefusalCase::Page::Raw;
constexpr auto Address = RefusalCase::Page::Address;

INSTANTIATE_TEST_SUITE_P(
    Faults, CrossPromoRefused,
    ::testing::Values(
        RefusalCase{"NoTag", Raw, "<html><head><title>Another game</title></head></html>",
                    "Cross-promo icon-url extraction failed=>"},
        RefusalCase{"NoContent", Raw, "<meta property=\"og:image\" value=\"/icon.png\">",
                    "Cross-promo icon-url extraction failed=>"},
        RefusalCase{"TooManyBytes", WithImage, "heavy.png", "Cross-promo icon call failed=>"},
        RefusalCase{"TooWide", WithImage, "wide.png", "1025x8 pixels, more than 1024x1024"},
        RefusalCase{"TooTall", WithImage, "tall.png", "8x1025 pixels, more than 1024x1024"},
        RefusalCase{"NotAnImage", WithImage, "text.png", "not a PNG or JPEG image"},
        RefusalCase{"BrokenPng", WithImage, "broken.png", "the image cannot be read"},
        RefusalCase{"MissingIcon", WithImage, "nothing.png", "Cross-promo icon call failed=> HTTP"},
        RefusalCase{"IconFtp", WithImage, "ftp://127.0.0.1/icon.png",
                    "only http and https images are fetched"},
        RefusalCase{"IconJavascript", WithImage, "javascript:alert(1)",
                    "only http and https images are fetched"},
        RefusalCase{"IconFile", WithImage, "file:///etc/passwd",
                    "only http and https images are fetched"},
        RefusalCase{"PageFtp", Address, "ftp://127.0.0.1/page.html",
                    "only http and https pages are fetched"},
        RefusalCase{"PageJavascript", Address, "javascript:alert(1)",
                    "only http and https pages are fetched"},
        RefusalCase{"PageFile", Address, "file:///etc/passwd",
                    "only http and https pages are fetched"},
        RefusalCase{"MissingPage", Address, "http://127.0.0.1:1/nothing.html",
                    "Cross-promo txt call failed=>"},
        RefusalCase{"NoPage", Address, "", "Cross-promo txt call failed=> no page address"}),
    [](const auto& info) { return std::string(info.param.name); });

// The whole way from the remote values: the page named there is fetched 3 s after start, and an
// address of another scheme never leaves the reading.
TEST_F(CrossPromoButtonTest, TheRemoteValuesNameThePage) {
    TempFolder values;
    const std::string page = files->Page("remote.html", "icon.png");
    struct Row {
        const char* address;
        bool shown;
    };
    // The refused address goes first, while no icon has been fetched yet. The same promotion then
    // takes the good one, so a refusal must not block a later value.
    for (const Row& row : {Row{"javascript:alert(1)", false}, Row{page.c_str(), true}}) {
        WriteFile(values.File("remote.json"),
                  std::string(R"({"cross_promo_and": ")") + row.address + "\"}");
        engine::GameObject& holder = engine::GameObject::Create("Remote");
        RemoteConfigReader& reader = holder.AddComponent<RemoteConfigReader>();
        reader.SetService(std::make_unique<LocalFileRemoteConfig>(values.File("remote.json")));
        // 185 frames are about 3.08 s, just past the 3 s wait before the fetch.
        Frames(185);
        Settle();
        EXPECT_EQ(Button()->IsShown(), row.shown) << row.address;
        engine::GameObject::Destroy(holder);
        // The frame lets the destroyed reader go before the next row makes its own.
        Frames(1);
    }
    EXPECT_TRUE(log.Contains("Cross-promo address refused"));
    Tap(CrossPromoBtn::ElementName);
    // Two addresses were read, but the list holds just the good page, opened by the one tap.
    EXPECT_EQ(opened, (std::vector<std::string>{page}));
}
