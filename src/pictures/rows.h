// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The reader's inside: a picture's rows decoded in the order its file stores them, into whatever wants them.
#pragma once

#include "pictures/input.h"

#include <cstdint>

namespace bmp {

// Where decoded rows go. The decoder asks of each row, in file order, which of its columns are wanted and
// where; it writes those pixels as 0xFFRRGGBB, and only those, then says the row is done. A row nobody
// wants is not decoded, and of a stored file not even read.
class RowSink {
public:
    // Columns [from, to) of the row go to pixels[0], pixels[1], ...; none are wanted when from >= to. Pixels
    // of the colour `keep` leave what is there as it is, so that a picture is drawn keyed as it is decoded:
    // an RLE run of that colour is not even written. No pixel is 0, which keeps nothing.
    struct Target {
        int from = 0;
        int to = 0;
        std::uint32_t *pixels = nullptr;
        std::uint32_t keep = 0;
    };

    // y counts from the top row.
    virtual Target wants(int y) = 0;
    virtual void done(int y) = 0;

protected:
    ~RowSink() = default;
};

// Uncompressed rows of 1 to 32 bits, palettes and bit fields; then checks that the file holds all of them.
void storedRows(const Layout &layout, Input &input, RowSink &sink);
// An RLE4 or RLE8 stream.
void rleRows(const Layout &layout, Input &input, RowSink &sink);

}  // namespace bmp
