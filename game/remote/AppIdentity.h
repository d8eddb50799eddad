#pragma once

#include <string_view>

// The application's own package identifier, the one the platform store lists it under.
struct AppIdentity {
    static constexpr std::string_view PackageId = "app.coasterqueue.game";
};
