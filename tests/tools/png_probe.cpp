// Reads facts off a screenshot for the end-to-end tests, so a shell script can check what the
// game drew. Regions are fractions of the picture, from the top left: x0 y0 x1 y1.
//   png_probe size FILE
//   png_probe count FILE R G B TOLERANCE [x0 y0 x1 y1]   pixels within TOLERANCE (0-255) of RGB
//   png_probe dark FILE LUMA [x0 y0 x1 y1]               pixels darker than LUMA (0-255)
//   png_probe diff A B TOLERANCE                        pixels of A and B further apart
//   png_probe meandiff A B                              mean absolute difference of A and B,
//                                                       over every channel (0-255)
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    const unsigned char* At(int x, int y) const {
        return &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    }
};

bool Load(const char* path, Picture& out) {
    int channels = 0;
    std::unique_ptr<unsigned char, decltype(&stbi_image_free)> data(
        stbi_load(path, &out.width, &out.height, &channels, 3), &stbi_image_free);
    if (!data) {
        std::fprintf(stderr, "png_probe: cannot read %s: %s\n", path, stbi_failure_reason());
        return false;
    }
    out.rgb.assign(data.get(), data.get() + static_cast<std::size_t>(out.width) * out.height * 3);
    return true;
}

struct Region {
    int x0, y0, x1, y1;
};

Region ReadRegion(const Picture& p, int argc, char** argv, int first) {
    if (argc < first + 4) {
        return {0, 0, p.width, p.height};
    }
    auto at = [&](int i, int size) {
        return std::clamp(static_cast<int>(std::atof(argv[first + i]) * size), 0, size);
    };
    return {at(0, p.width), at(1, p.height), at(2, p.width), at(3, p.height)};
}

template <typename Test>
long Count(const Picture& p, const Region& r, Test test) {
    long count = 0;
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) {
            count += test(p.At(x, y)) ? 1 : 0;
        }
    }
    return count;
}

int Usage() {
    std::fprintf(stderr, "usage: png_probe size|count|dark|diff|meandiff ... (see the source)\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        return Usage();
    }
    const std::string command = argv[1];
    Picture picture;
    if (!Load(argv[2], picture)) {
        return 2;
    }
    if (command == "size") {
        std::printf("%d %d\n", picture.width, picture.height);
        return 0;
    }
    if (command == "count" && argc >= 7) {
        const int want[3] = {std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5])};
        const int tolerance = std::atoi(argv[6]);
        const Region region = ReadRegion(picture, argc, argv, 7);
        std::printf("%ld\n", Count(picture, region, [&](const unsigned char* px) {
                        for (int c = 0; c < 3; ++c) {
                            if (std::abs(px[c] - want[c]) > tolerance) {
                                return false;
                            }
                        }
                        return true;
                    }));
        return 0;
    }
    if (command == "dark" && argc >= 4) {
        const double limit = std::atof(argv[3]);
        const Region region = ReadRegion(picture, argc, argv, 4);
        std::printf("%ld\n", Count(picture, region, [&](const unsigned char* px) {
                        return 0.299 * px[0] + 0.587 * px[1] + 0.114 * px[2] < limit;
                    }));
        return 0;
    }
    if ((command == "diff" && argc >= 5) || (command == "meandiff" && argc >= 4)) {
        Picture other;
        if (!Load(argv[3], other)) {
            return 2;
        }
        if (other.width != picture.width || other.height != picture.height) {
            std::fprintf(stderr, "png_probe: the pictures differ in size\n");
            return 2;
        }
        if (command == "meandiff") {
            double sum = 0.0;
            for (std::size_t i = 0; i < picture.rgb.size(); ++i) {
                sum += std::abs(picture.rgb[i] - other.rgb[i]);
            }
            std::printf("%.3f\n",
                        sum / static_cast<double>(std::max<std::size_t>(1, picture.rgb.size())));
            return 0;
        }
        const int tolerance = std::atoi(argv[4]);
        long count = 0;
        for (std::size_t i = 0; i < picture.rgb.size(); i += 3) {
            for (int c = 0; c < 3; ++c) {
                if (std::abs(picture.rgb[i + c] - other.rgb[i + c]) > tolerance) {
                    ++count;
                    break;
                }
            }
        }
        std::printf("%ld\n", count);
        return 0;
    }
    return Usage();
}
