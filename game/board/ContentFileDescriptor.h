#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <string>

// A content file opened for reading, closed when it goes. Opened without waiting, so a pipe
// that slipped in between looking and opening cannot hold the reader.
class ContentFileDescriptor {
public:
    explicit ContentFileDescriptor(const std::string& path)
        : descriptor(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) {}
    ~ContentFileDescriptor() {
        if (descriptor >= 0) {
            ::close(descriptor);
        }
    }
    ContentFileDescriptor(const ContentFileDescriptor&) = delete;
    ContentFileDescriptor& operator=(const ContentFileDescriptor&) = delete;

    int descriptor;
};
