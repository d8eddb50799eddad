/*
 * Takes each service off the list before destroying it, so its destructor can still call Get and
 * Find.
 */
#include "engine/core/RuntimeServices.h"

namespace engine {

void RuntimeServices::Clear() {
    while (!entries.empty()) {
        std::shared_ptr<void> leaving = std::move(entries.back().service);
        entries.pop_back();
        leaving.reset();
    }
}

}  // namespace engine
