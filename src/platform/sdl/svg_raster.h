// Rasterising SVG documents with SDL_image, quickly: a big picture (a room's background)
// is cut into vertical strips, each one rasterised on its own thread from the same document
// with its root viewBox narrowed to the strip, and the strips are put together. Every
// pixel belongs to exactly one strip, so the result equals a single pass.
//   std::string error;
//   SDL_Surface* s = RasteriseSvg(text, 3600, 1000, error);   // RGBA32, or null
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>

namespace pt {

/// `text` with its root element rewritten to show only columns [x0, x1) of the picture as
/// rasterised at `width` x `height` pixels. False (and `out` untouched) when the root's
/// size cannot be read as plain numbers, or its size and viewBox differ in aspect.
bool CropSvgColumns(std::string_view text, int width, int height, int x0, int x1,
                    std::string& out);

/// The document rasterised to fill exactly `width` x `height` pixels (RGBA32), in strips
/// on several threads when it is big. Null with `error` set when SDL_image cannot read it.
SDL_Surface* RasteriseSvg(std::string_view text, int width, int height, std::string& error);

}  // namespace pt
