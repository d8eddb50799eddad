/*
 * Walks the keys in a fixed order and fills a RemoteSettings that carries its own log lines and
 * origins; storing and announcing are left to the caller. Keys are read through Reader, so the
 * origin is recorded along with the read. The on/off switches and the pauses each pass their last
 * value on when a text is empty, which makes the order within those two groups part of the result.
 */
#include "game/remote/RemoteConfigRules.h"

#include <cctype>

#include "game/remote/RemoteValues.h"

namespace {

struct Reader {
    const RemoteValues& values;
    const std::string& source;
    RemoteSettings& settings;

    // The origin is taken from Has, because Get does not tell an answered text from a default. A
    // later Fallback on the same key overwrites it.
    std::string Text(std::string_view key) {
        settings.origin[std::string(key)] = values.Has(key) ? source : "default";
        return values.Get(key);
    }
    void Fallback(std::string_view key) { settings.origin[std::string(key)] = "fallback"; }
    void Log(std::string line) { settings.log.push_back(std::move(line)); }
};

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

RemoteSettings RemoteConfigRules::Apply(const RemoteValues& values, const std::string& source,
                                        const Switches& switches) {
    RemoteSettings settings;
    Reader read{values, source, settings};
    const bool ios = switches.platform == RemotePlatform::Ios;

    const std::string lowMemory = read.Text("LowMemory");
    if (!lowMemory.empty()) {
        // The exact text "off" gives 0 and other texts give 1; an absent key reads as "on". An
        // empty text leaves the optional unset, so the stored preference is kept.
        settings.lowMemoryShow = lowMemory == "off" ? 0 : 1;
    }

    if (switches.forceUpdateOn) {
        const char* key = ios ? "version_code_ios" : "version_code_and";
        const std::string text = read.Text(key);
        // An empty text announces nothing, so it never forces an update.
        settings.remoteVerCode = switches.localVerCode;
        if (!text.empty()) {
            if (std::optional<std::int32_t> version = RemoteValues::ParseInt(text)) {
                settings.remoteVerCode = *version;
                read.Log("Remote version=> " + std::to_string(*version));
            } else {
                read.Log("Error in getting version code=>");
                read.Fallback(key);
                settings.remoteVerCode = switches.localVerCode;
            }
        }
        // The comparison is strict: local 2 against remote 3 shows the update, 2 against 2 does
        // not. An empty or refused text left the local code here, which compares equal.
        settings.showUpdate = switches.localVerCode < *settings.remoteVerCode;
    }

    // An empty text repeats the switch before it.
    bool flag = true;
    struct Switch {
        const char* key;
        const char* label;
        bool* target;
    };
    for (const Switch& item :
         {Switch{"appopen_config", "Appopen_config=> ", &settings.appOpenByRemote},
          Switch{"banner_config", "Banner_config=> ", &settings.bannerByRemote},
          Switch{"inter_config", "Inter_config=> ", &settings.interByRemote}}) {
        const std::string text = read.Text(item.key);
        if (!text.empty()) {
            // The texts "off", "" and "on" in turn give false, false and true. An absent key is
            // not empty: it reads as "on" and turns the flag back on.
            flag = text == "on";
        }
        read.Log(std::string(item.label) + TrueFalse(flag));
        *item.target = flag;
    }

    std::int32_t gap = 0;
    struct Pause {
        const char* key;
        const char* label;
        std::int32_t* target;
    };
    bool gapsFailed = false;
    for (const Pause& item :
         {Pause{"newuser_intergap", "Newuser_inter_gap=> ", &settings.newUserInterDelay},
          Pause{"inter_gap_one", "Inter_gap_one=> ", &settings.interGap},
          Pause{"inter_gap_two", "Inter_gap_two=> ", &settings.interGap2}}) {
        const std::string text = read.Text(item.key);
        if (!text.empty()) {
            std::optional<std::int32_t> parsed = RemoteValues::ParseInt(text);
            if (!parsed) {
                gapsFailed = true;
                read.Fallback(item.key);
                // The pauses after the bad one are not read, so they get neither a log line nor an
                // origin entry.
                break;
            }
            gap = *parsed;
        }
        read.Log(std::string(item.label) + std::to_string(gap));
        *item.target = gap;
    }
    // One bad number discards all three pauses, even those already written: "5", "x" and "20" end
    // as 10, 30 and 30.
    if (gapsFailed) {
        read.Log("Error in getting inter gaps=>");
        settings.newUserInterDelay = 10;
        settings.interGap = 30;
        settings.interGap2 = 30;
    }

    const std::string netCheck = read.Text("net_check");
    settings.checkInternet = netCheck.empty() || netCheck == "on";
    read.Log(std::string("Internet check=> ") + TrueFalse(settings.checkInternet));

    if (switches.useCrossPromo) {
        const char* key = ios ? "cross_promo_ios" : "cross_promo_and";
        std::string address = read.Text(key);
        read.Log("Cross-promo url check=> " + address);
        if (!address.empty() && !IsWebAddress(address)) {
            read.Log("Cross-promo address refused, only http and https are opened=> " + address);
            read.Fallback(key);
            address.clear();
        }
        // A blank or refused address is assigned as an empty text, which differs from the unset
        // optional left when useCrossPromo is off.
        settings.crossUrl = address;
    }

    if (switches.checkForDoubleBanner) {
        const std::string text = read.Text("double_banner");
        read.Log("Double Banner=> " + text);
        // An empty text counts as off here, unlike in net_check, while an absent key reads as "on"
        // and gives 1.
        settings.banner2Active = text == "on" ? 1 : 0;
    }

    if (std::optional<std::int32_t> mode = RemoteValues::ParseInt(read.Text("first_mode"))) {
        settings.firstMode = *mode;
        read.Log("Mode number=> " + std::to_string(*mode));
    } else {
        read.Log("Error in getting Mode Number=>");
        read.Fallback("first_mode");
        settings.firstMode = 0;
    }
    return settings;
}

bool RemoteConfigRules::IsWebAddress(std::string_view address) {
    std::string_view rest;
    // The scheme is matched in lower case only, and substr shortens itself on a text of fewer than
    // 8 characters.
    if (address.substr(0, 8) == "https://") {
        rest = address.substr(8);
    } else if (address.substr(0, 7) == "http://") {
        rest = address.substr(7);
    } else {
        return false;
    }
    if (rest.empty() || rest.front() == '/') {
        return false;
    }
    for (char c : address) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would be
        // refused as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f || c == '"' || c == '\\') {
            return false;
        }
    }
    return true;
}
