/*
 * These tests hold two readers of the settings file to the same verdict on its network object:
 * NetworkSettings::Load, which returns the values or nothing, and GameSettings::CheckFile, which
 * returns a list of errors. A faulty object is written between sound fields into a temporary
 * settings.json, and both readers must report one identical message naming file and field. The
 * last test takes the good paths: a sound object read back value by value, and a file without the
 * object, which falls back to the defaults.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/meta/NetworkSettings.h"
#include "game/persistence/GameSettings.h"
#include "tests/support/TempFolder.h"

namespace {

// The fields around the network object, sound, so each case shows only its own fault.
constexpr const char* Encryption =
    R"("encryption": {"key": "kuHkiYUW1Tn62SRM", "iv": "F4mogLXrpoq3rZAD"},)"
    R"( "privacyPolicyUrl": "https://coasterqueue.app/privacy")";

// The network text is pasted into the file as it stands, so a row can also hold something that is
// not an object, such as []. The fault leaves out the file's path because the temporary folder is
// known only at run time.
struct SettingsCase {
    const char* name;
    std::string network;  // the network object's text
    std::string fault;    // the one fault expected, after "settings.json: "
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const SettingsCase& c, std::ostream* out) {
    *out << c.name;
}

class NetworkSettingsFault : public testing::TestWithParam<SettingsCase> {};

// A bad network object stops the game with the file and field named (the loader) and is
// reported by coaster-check (the settings check), and never passes as sound.
TEST_P(NetworkSettingsFault, IsNamedByFileAndField) {
    TempFolder folder;
    // Encryption ends without a comma, so the one before "network" is added here; a doubled or
    // lost comma would make the file invalid JSON and hide the fault under test.
    const std::string file =
        folder.WriteBytes("settings.json", "{" + std::string(Encryption) +
                                               ", \"network\": " + GetParam().network + "}");
    std::vector<std::string> errors;
    EXPECT_FALSE(NetworkSettings::Load(file, errors));
    // This has to be an ASSERT, since errors[0] below would read past the end of an empty list.
    // The count also shows that one fault is not followed by others: [] must not add a "is
    // missing" for the fields it lacks.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], file + ": " + GetParam().fault);
    // The whole lists are compared, so a fault that the checker found in the fields around the
    // network object would fail the case too.
    EXPECT_EQ(GameSettings::CheckFile(file), errors);
}

// A row departs from a sound object in one point only. Most rows omit collectorUrl and
// remoteConfigUrl without a second error, which makes those two optional. ProbeScript needs the
// R"j( delimiter because its address ends in )" and would close a plain raw string early.
INSTANTIATE_TEST_SUITE_P(
    Faults, NetworkSettingsFault,
    testing::Values(
        SettingsCase{"NotAnObject", "[]", "network: must be an object"},
        SettingsCase{
            "UnknownField",
            R"({"timeServiceUrl": "https://t.example/api/ip", "probeUrl": "https://p.example/",
                         "caFile": "", "internetCheck": true, "proxy": "x"})",
            "network.proxy: is not a known field"},
        SettingsCase{"TimeMissing",
                     R"({"probeUrl": "https://p.example/", "caFile": "", "internetCheck": true})",
                     "network.timeServiceUrl: is missing"},
        SettingsCase{
            "TimeNotWeb",
            R"({"timeServiceUrl": "ftp://t.example/api/ip", "probeUrl": "https://p.example/",
                         "caFile": "", "internetCheck": true})",
            "network.timeServiceUrl: must be an https: or http: address"},
        SettingsCase{
            "TimeOtherPath",
            R"({"timeServiceUrl": "https://t.example/api/timezone", "probeUrl": "https://p.example/",
                         "caFile": "", "internetCheck": true})",
            "network.timeServiceUrl: the path must be /api/ip"},
        SettingsCase{"ProbeNotText",
                     R"({"timeServiceUrl": "https://t.example/api/ip", "probeUrl": 7,
                         "caFile": "", "internetCheck": true})",
                     "network.probeUrl: must be a text"},
        SettingsCase{
            "ProbeScript",
            R"j({"timeServiceUrl": "https://t.example/api/ip", "probeUrl": "javascript:alert(1)",
                         "caFile": "", "internetCheck": true})j",
            "network.probeUrl: must be an https: or http: address"},
        SettingsCase{
            "CaFileAbsent",
            R"({"timeServiceUrl": "https://t.example/api/ip", "probeUrl": "https://p.example/",
                         "caFile": "no-such.pem", "internetCheck": true})",
            "network.caFile: is not a readable file"},
        SettingsCase{
            "CheckNotBool",
            R"({"timeServiceUrl": "https://t.example/api/ip", "probeUrl": "https://p.example/",
                         "caFile": "", "internetCheck": "yes"})",
            "network.internetCheck: must be true or false"},
        SettingsCase{
            "CollectorNotText",
            R"({"timeServiceUrl": "https://t.example/api/ip", "probeUrl": "https://p.example/",
                         "caFile": "", "internetCheck": true, "collectorUrl": null})",
            "network.collectorUrl: must be a text"},
        SettingsCase{
            "CollectorFile",
            R"({"timeServiceUrl": "https://t.example/api/ip", "probeUrl": "https://p.example/",
                         "caFile": "", "internetCheck": true, "collectorUrl": "file:///tmp/x"})",
            "network.collectorUrl: must be empty or an https: or http: address"},
        SettingsCase{
            "RemoteConfigNotWeb",
            R"({"timeServiceUrl": "https://t.example/api/ip", "probeUrl": "https://p.example/",
                         "caFile": "", "internetCheck": true, "remoteConfigUrl": "values.json"})",
            "network.remoteConfigUrl: must be empty or an https: or http: address"}));

TEST(NetworkSettings, SoundObjectIsReadAndAMissingOneKeepsTheShippedValues) {
    TempFolder folder;
    // The file must exist before Load, which rejects a caFile it cannot read. A lone header line
    // is enough here, so the contents need not be a whole certificate.
    folder.WriteBytes("ca.pem", "-----BEGIN CERTIFICATE-----\n");
    // The query ?x=1 shows that the rule on the path /api/ip looks at the path alone.
    // internetCheck is false because the default is true, so a value that was never read would
    // show.
    const std::string withCa = R"({"timeServiceUrl": "http://127.0.0.1:8080/api/ip?x=1",
        "probeUrl": "https://www.example.com/", "caFile": "ca.pem", "internetCheck": false,
        "collectorUrl": "https://collect.example/batch"})";
    const std::string file = folder.WriteBytes(
        "settings.json", "{" + std::string(Encryption) + ", \"network\": " + withCa + "}");
    std::vector<std::string> errors;
    std::optional<NetworkSettings> read = NetworkSettings::Load(file, errors);
    ASSERT_TRUE(read) << errors.front();
    EXPECT_EQ(read->timeServiceUrl, "http://127.0.0.1:8080/api/ip?x=1");
    // A relative caFile is resolved against the folder of the settings file, not the working
    // directory.
    EXPECT_EQ(read->caFile, (folder.Path() / "ca.pem").string());
    EXPECT_FALSE(read->internetCheck);
    EXPECT_EQ(read->collectorUrl, "https://collect.example/batch");
    EXPECT_TRUE(GameSettings::CheckFile(file).empty());

    const std::string bare = folder.WriteBytes("bare.json", "{" + std::string(Encryption) + "}");
    read = NetworkSettings::Load(bare, errors);
    ASSERT_TRUE(read);
    // Comparing with a default-constructed object keeps the test valid when the default address
    // changes.
    EXPECT_EQ(read->timeServiceUrl, NetworkSettings{}.timeServiceUrl);
    EXPECT_TRUE(read->internetCheck);
    EXPECT_TRUE(read->collectorUrl.empty()) << "no collector unless one is named";
}

}  // namespace
