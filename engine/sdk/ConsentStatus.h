/*
 * Where a user stands on consent, from not yet known to answered.
 */
#pragma once

namespace engine {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

}  // namespace engine
