#include "app/StartUpPreload.h"

#include <system_error>
#include <utility>

StartUpPreload::StartUpPreload() {
    try {
        worker = std::thread([this] { pictures = Backdrop::decodePictures(); });
    } catch (const std::system_error&) {
        pictures = Backdrop::decodePictures();
    }
}

StartUpPreload::~StartUpPreload() { finish(); }

void StartUpPreload::finish() {
    if (worker.joinable()) {
        worker.join();
    }
}

Backdrop::DecodedPictures StartUpPreload::takePictures() {
    finish();
    Backdrop::DecodedPictures taken = std::move(pictures);
    pictures = Backdrop::DecodedPictures();
    return taken;
}
