// Writes the game's icon as PNG files of the sizes desktops look for: OUTDIR/SIZE.png.
#include <cstdio>
#include <filesystem>
#include <string>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "app/Icon.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    // The error_code form reports failure without throwing. A directory that cannot be used shows
    // up below, where the first failed write ends the program with 1.
    std::error_code ec;
    std::filesystem::create_directories(argv[1], ec);
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string file = std::string(argv[1]) + "/" + std::to_string(size) + ".png";
        const auto px = fo::app::drawIcon(size);
        // Four bytes per pixel with no row padding: a 16-pixel icon has a stride of 64.
        if (!stbi_write_png(file.c_str(), size, size, 4, px.data(), size * 4)) {
            std::fprintf(stderr, "fieldops-icons: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
