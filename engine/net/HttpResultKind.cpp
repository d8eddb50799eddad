/*
 * Turns a result kind into a fixed name, for which the caller has nothing to free; a value outside
 * the enum gives "Unknown".
 */
#include "engine/net/HttpResultKind.h"

namespace engine {

const char* HttpResultKindName(HttpResultKind kind) {
    switch (kind) {
        case HttpResultKind::Success:
            return "Success";
        case HttpResultKind::ConnectionError:
            return "ConnectionError";
        case HttpResultKind::ProtocolError:
            return "ProtocolError";
        case HttpResultKind::DataProcessingError:
            return "DataProcessingError";
    }
    return "Unknown";
}

}  // namespace engine
