#pragma once

#include <cstddef>
#include <iterator>

// Walks a content file's text for the JSON parser and leaves behind how far it got, so that a
// parser event can say where in the file it happened.
class ContentFileCursor {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    ContentFileCursor(const char* at, const char** reached) : at(at), reached(reached) {}
    reference operator*() const { return *at; }
    ContentFileCursor& operator++() {
        ++at;
        *reached = at;
        return *this;
    }
    ContentFileCursor operator++(int) {
        ContentFileCursor before = *this;
        ++*this;
        return before;
    }
    bool operator==(const ContentFileCursor& other) const { return at == other.at; }
    bool operator!=(const ContentFileCursor& other) const { return at != other.at; }

private:
    const char* at;
    const char** reached;
};
