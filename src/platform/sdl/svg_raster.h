// Rasterising SVG documents with SDL_image, quickly: a big picture (a room's background)
// is cut into bands of rows, each one rasterised on its own thread from the same document
// with its root viewBox narrowed to the band, and the bands are put together. Every
// pixel belongs to exactly one band, so the result equals a single pass.
//   std::string error;
//   SDL_Surface* s = RasteriseSvg(text, 3600, 1000, error);   // RGBA32, or null
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

namespace pt {

/// `text` with its root element rewritten to show only `area` of the picture as rasterised
/// at `width` x `height` pixels. False (and `out` untouched) when the root's size cannot be
/// read as plain numbers, or its size and viewBox differ in aspect.
bool CropSvg(std::string_view text, int width, int height, const SDL_Rect& area, std::string& out);

/// A band of rows of a picture, rasterised on its own (see SplitSvg).
struct SvgBand {
  SDL_Rect area;         ///< where it goes in the picture
  std::string doc;       ///< the document cut to it
  SDL_Surface* surface;  ///< set by RasteriseBand; null when it failed
  std::string error;
};

/// The bands to rasterise a `width` x `height` picture in, at most `most` (and never
/// more than 8), fewer for a small one; one band of the whole document when it cannot be cut.
std::vector<SvgBand> SplitSvg(std::string_view text, int width, int height, int most);
/// Rasterises one band; bands may be rasterised on different threads at once.
void RasteriseBand(SvgBand& band);

/// The document rasterised to fill exactly `width` x `height` pixels (RGBA32), in strips
/// on several threads when it is big. Null with `error` set when SDL_image cannot read it.
SDL_Surface* RasteriseSvg(std::string_view text, int width, int height, std::string& error);

}  // namespace pt
