/*
 * Builds the icon bundle the windows carry from four embedded PNG pictures, one for each size.
 * Each picture is decoded by EmbeddedPicture and copied into an icon before the bundle takes it.
 */
#include "appface/appicon.h"

#include "appface/embeddedpicture.h"
#include "embedded/appiconpictures.h"

namespace {
wxIcon iconFrom(const unsigned char* data, std::size_t size) {
    wxIcon icon;
    icon.CopyFromBitmap(EmbeddedPicture(data, size));
    return icon;
}
}  // namespace

wxIconBundle ApplicationIcons() {
    wxIconBundle bundle;
    bundle.AddIcon(iconFrom(zentrabix_16_png, zentrabix_16_png_size));
    bundle.AddIcon(iconFrom(zentrabix_32_png, zentrabix_32_png_size));
    bundle.AddIcon(iconFrom(zentrabix_48_png, zentrabix_48_png_size));
    bundle.AddIcon(iconFrom(zentrabix_128_png, zentrabix_128_png_size));
    return bundle;
}
