/*
 * Turns a picture into GIF bytes in two stages: first its colours are reduced to a palette of at
 * most 256, then giflib encodes the indexed pixels and hands its output piece by piece to a
 * callback that collects it in a string. A failure at any stage after that gives an empty string,
 * never a partial file.
 */
#include "GifPicture.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include <gif_lib.h>

#include <QImage>

namespace {

// The squared distance is enough for comparing and needs no root; its largest value, 3 * 255 * 255
// = 195075, fits an int.
int ColourDistance(QRgb a, QRgb b) {
    const int r = qRed(a) - qRed(b);
    const int g = qGreen(a) - qGreen(b);
    const int bl = qBlue(a) - qBlue(b);
    return r * r + g * g + bl * bl;
}

// The picture with one byte a pixel: its 256 most frequent colours kept exactly (a chart's
// background, lines and texts), any other colour (the edges of smoothed text) taking the
// nearest of them.
QImage IndexedPicture(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    std::unordered_map<QRgb, int> counts;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        // The top byte of an RGB32 pixel carries no colour, so it is set to one value here and in
        // the later lookup; otherwise equal colours could count as different.
        for (int x = 0; x < rgb.width(); ++x)
            ++counts[line[x] | 0xFF000000u];
    }
    std::vector<std::pair<int, QRgb>> byCount;
    byCount.reserve(counts.size());
    // Negated counts make an ascending sort put the most frequent colour first: 900 and 20 become
    // -900 and -20. Equal counts are ordered by colour value, so the palette does not depend on
    // the hash map's order.
    for (const auto& [colour, count] : counts)
        byCount.emplace_back(-count, colour);
    std::sort(byCount.begin(), byCount.end());
    if (byCount.size() > 256) byCount.resize(256);
    QList<QRgb> table;
    std::unordered_map<QRgb, int> index;
    for (const auto& entry : byCount) {
        index[entry.second] = static_cast<int>(table.size());
        table.append(entry.second);
    }
    // Colours of the palette are found at once. Any other is compared with the whole palette the
    // first time and then remembered in index, so each distinct colour is searched only once. On
    // equal distance the lower index wins.
    const auto nearest = [&table, &index](QRgb colour) {
        const auto found = index.find(colour);
        if (found != index.end()) return found->second;
        int best = 0;
        for (int i = 1; i < table.size(); ++i)
            if (ColourDistance(colour, table[i]) < ColourDistance(colour, table[best])) best = i;
        index[colour] = best;
        return best;
    };
    QImage indexed(rgb.size(), QImage::Format_Indexed8);
    indexed.setColorTable(table);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* out = indexed.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x)
            out[x] = static_cast<uchar>(nearest(line[x] | 0xFF000000u));
    }
    return indexed;
}

// UserData is the string given to EGifOpen. giflib takes any return value other than count as a
// failed write.
int AppendBytes(GifFileType* gif, const GifByteType* bytes, int count) {
    static_cast<std::string*>(gif->UserData)
        ->append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(count));
    return count;
}

// giflib's colour map of the indexed image, its size a power of two as the format wants.
ColorMapObject* MakeColourMap(const QImage& indexed) {
    const QList<QRgb> table = indexed.colorTable();
    // Doubles until the palette fits: 1 colour gives 2 entries, 5 give 8, 200 give 256. The spare
    // entries are filled with black and no pixel refers to them.
    int size = 2;
    while (size < table.size())
        size *= 2;
    ColorMapObject* map = GifMakeMapObject(size, nullptr);
    if (!map) return nullptr;
    for (int i = 0; i < size; ++i) {
        const QRgb rgb = i < table.size() ? table[i] : 0;
        map->Colors[i] = {static_cast<GifByteType>(qRed(rgb)),
                          static_cast<GifByteType>(qGreen(rgb)),
                          static_cast<GifByteType>(qBlue(rgb))};
    }
    return map;
}

bool Encode(GifFileType* gif, const QImage& indexed) {
    ColorMapObject* map = MakeColourMap(indexed);
    if (!map) return false;
    const int w = indexed.width();
    const int h = indexed.height();
    // The map goes in with the screen description and the image brings none of its own, so it uses
    // that one. The first failing call stops the rest, including the lines below.
    bool ok = EGifPutScreenDesc(gif, w, h, map->BitsPerPixel, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < h; ++y)
        ok = EGifPutLine(gif, const_cast<GifByteType*>(indexed.constScanLine(y)), w) == GIF_OK;
    // giflib keeps its own copy of the map, so this one is freed whether or not encoding worked.
    GifFreeMapObject(map);
    return ok;
}

} // namespace

std::string GifPictureBytes(const QImage& image) {
    if (image.isNull()) return {};
    const QImage indexed = IndexedPicture(image);
    std::string bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, AppendBytes, &error);
    if (!gif) return {};
    // Selects the GIF89a header; it has to come before Encode, whose first call writes the header.
    EGifSetGifVersion(gif, true);
    const bool encoded = Encode(gif, indexed);
    // Closing writes the end of the file, so bytes is complete only after it. It is done after a
    // failed Encode too, to release the encoder.
    const bool closed = EGifCloseFile(gif, &error) == GIF_OK;
    return encoded && closed ? bytes : std::string();
}
