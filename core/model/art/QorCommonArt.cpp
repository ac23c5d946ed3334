// QorCommonArt.cpp - the shared pictures as small drawings on a 16-pixel grid,
// without anti-aliasing so that every machine draws the same pixels.
#include "QorCommonArt.h"

#include <map>
#include <string>

#include "QorCommonImageIds.h"

namespace {

// Draws the shared icons, image-list strips, bitmaps and masks from code and can save them all as
// PNG files. Tables tie each picture to one or more glyphs; an icon without an entry becomes a
// tile whose dots show its number. A request by id finds the glyphs, drawStrip paints them side by
// side in cells of 16 pixels, and maskOf turns a finished picture into its black and white mask.
// The list of pictures is made from the same tables, and the writer walks that list and draws each
// id in turn.
enum class Glyph {
  Tile, // a plain tile marked by the dots of its number
  Frame,
  Diamond,
  Info,
  Select,
  PickPoint,
  Ellipsis,
  Tree,
  Box,
  Tick,
  DimTick,
  Collapsed,
  Expanded,
  Camera,
  Display,
  Plus,
  Minus,
  Cross,
  ArrowUp,
  ArrowDown,
  ArrowLeft,
  ArrowRight,
  IndentMore,
  IndentLess,
  EyeOpen,
  EyeClosed,
  Head,
  Sill,
  Threshold,
  Curve,
  Line,
  Arc,
  Riser,
  Tread,
  Landing,
  Varies,
  None,
  FolderClosed,
  FolderOpen,
  Object,
};

struct Colour {
  double r, g, b;
};
constexpr Colour kInk = {0.125, 0.125, 0.125};
constexpr Colour kBlue = {0.125, 0.314, 0.627};
constexpr Colour kPale = {0.627, 0.753, 0.941};
constexpr Colour kGreen = {0.125, 0.5, 0.188};
constexpr Colour kRed = {0.753, 0.188, 0.125};
constexpr Colour kGrey = {0.5, 0.5, 0.5};
constexpr Colour kYellow = {0.878, 0.69, 0.0};
constexpr Colour kWhite = {1, 1, 1};

void use(cairo_t* cr, Colour c)
{
  cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

// A one-pixel line between pixel centres.
void line(cairo_t* cr, double x0, double y0, double x1, double y1, Colour c)
{
  // The half-pixel shift puts the stroke on the pixel centres; on whole coordinates a one-pixel
  // line would lie between two rows.
  use(cr, c);
  cairo_move_to(cr, x0 + 0.5, y0 + 0.5);
  cairo_line_to(cr, x1 + 0.5, y1 + 0.5);
  cairo_stroke(cr);
}

void fillRect(cairo_t* cr, double x, double y, double w, double h, Colour c)
{
  use(cr, c);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

void frameRect(cairo_t* cr, double x, double y, double w, double h, Colour c)
{
  use(cr, c);
  // The path runs through the centres of the border pixels: a frame at 2 of width 12 goes from 2.5
  // to 13.5 and covers pixels 2 to 13, the same area as fillRect.
  cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
  cairo_stroke(cr);
}

// A filled rectangle with a frame.
void panel(cairo_t* cr, double x, double y, double w, double h, Colour fill, Colour edge)
{
  fillRect(cr, x, y, w, h, fill);
  frameRect(cr, x, y, w, h, edge);
}

void polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points, Colour c)
{
  use(cr, c);
  // The first cairo_line_to works as a move, as cairo has no current point then. This needs an
  // empty path on entry, which a fill or stroke leaves behind.
  for (const auto& [x, y] : points)
    cairo_line_to(cr, x, y);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void circle(cairo_t* cr, double x, double y, double radius, Colour c, bool filled)
{
  use(cr, c);
  // Without a new sub-path the arc would be joined by a line to any current point.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, radius, 0, 6.2832);
  filled ? cairo_fill(cr) : cairo_stroke(cr);
}

void arrowUp(cairo_t* cr, double y0, double y1, Colour c)
{
  // The head takes 5 pixels from the tip and the shaft the rest: from 2 to 14 the head spans 2 to
  // 7 and the shaft 7 to 14. The other arrows are built the same way, so an arrow needs more than
  // 5 pixels of length.
  polygon(cr, {{8, y0}, {13, y0 + 5}, {3, y0 + 5}}, c);
  fillRect(cr, 7, y0 + 5, 2, y1 - y0 - 5, c);
}

void arrowDown(cairo_t* cr, double y0, double y1, Colour c)
{
  polygon(cr, {{8, y1}, {13, y1 - 5}, {3, y1 - 5}}, c);
  fillRect(cr, 7, y0, 2, y1 - y0 - 5, c);
}

void arrowRight(cairo_t* cr, double x0, double x1, Colour c)
{
  polygon(cr, {{x1, 8}, {x1 - 5, 3}, {x1 - 5, 13}}, c);
  fillRect(cr, x0, 7, x1 - x0 - 5, 2, c);
}

void arrowLeft(cairo_t* cr, double x0, double x1, Colour c)
{
  polygon(cr, {{x0, 8}, {x0 + 5, 3}, {x0 + 5, 13}}, c);
  fillRect(cr, x0 + 5, 7, x1 - x0 - 5, 2, c);
}

void tick(cairo_t* cr, Colour c)
{
  use(cr, c);
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, 4, 8);
  cairo_line_to(cr, 7, 11);
  cairo_line_to(cr, 12, 4);
  cairo_stroke(cr);
  // Back to the one-pixel width that canvas sets and the other helpers count on.
  cairo_set_line_width(cr, 1);
}

void eye(cairo_t* cr, bool open)
{
  use(cr, kInk);
  cairo_move_to(cr, 1, 8);
  cairo_curve_to(cr, 4, 3, 12, 3, 15, 8);
  cairo_curve_to(cr, 12, 13, 4, 13, 1, 8);
  cairo_stroke(cr);
  if (open)
    circle(cr, 8, 8, 2.5, kBlue, true);
  else
    line(cr, 2, 13, 13, 2, kRed);
}

// The dots of a number, two rows of four bits, on a pale tile.
void tile(cairo_t* cr, int number)
{
  panel(cr, 1, 1, 14, 14, kPale, kBlue);
  // Bit 0 is the left dot of the upper row, bit 4 the left dot of the lower one. The number 37
  // sets bits 0, 2 and 5, giving dots at (3, 5), (9, 5) and (6, 9). Higher bits don't show, so 1
  // and 257 look alike.
  for (int bit = 0; bit < 8; ++bit)
    if (number & (1 << bit))
      fillRect(cr, 3 + (bit % 4) * 3, 5 + (bit / 4) * 4, 2, 2, kInk);
}

// Draws within the 16 by 16 cell at the current origin; the number matters to Tile alone. It
// expects line width 1 and an empty path, and each branch leaves both that way for the next cell.
void drawGlyph(cairo_t* cr, Glyph glyph, int number)
{
  switch (glyph) {
  case Glyph::Tile:
    return tile(cr, number);
  case Glyph::Frame:
    return frameRect(cr, 2, 2, 12, 12, kInk);
  case Glyph::Diamond:
    use(cr, kInk);
    cairo_move_to(cr, 8, 1.5);
    cairo_line_to(cr, 14.5, 8);
    cairo_line_to(cr, 8, 14.5);
    cairo_line_to(cr, 1.5, 8);
    cairo_close_path(cr);
    cairo_stroke(cr);
    return;
  case Glyph::Info:
    circle(cr, 8, 8, 6.5, kBlue, false);
    fillRect(cr, 7, 4, 2, 2, kBlue);
    fillRect(cr, 7, 7, 2, 5, kBlue);
    return;
  case Glyph::Select:
    polygon(cr, {{3, 1}, {3, 13}, {6, 10}, {9, 15}, {11, 14}, {8, 9}, {12, 9}}, kInk);
    return;
  case Glyph::PickPoint:
    line(cr, 8, 1, 8, 14, kInk);
    line(cr, 1, 8, 14, 8, kInk);
    frameRect(cr, 5, 5, 7, 7, kRed);
    return;
  case Glyph::Ellipsis:
    for (int x : {2, 7, 12})
      fillRect(cr, x, 10, 2, 2, kInk);
    return;
  case Glyph::Tree:
    fillRect(cr, 2, 2, 5, 3, kBlue);
    fillRect(cr, 6, 7, 8, 2, kInk);
    fillRect(cr, 6, 11, 8, 2, kInk);
    line(cr, 3, 5, 3, 12, kGrey);
    return;
  case Glyph::Box:
    return panel(cr, 2, 2, 12, 12, kWhite, kInk);
  case Glyph::Tick:
    drawGlyph(cr, Glyph::Box, number);
    return tick(cr, kGreen);
  case Glyph::DimTick:
    frameRect(cr, 2, 2, 12, 12, kGrey);
    return tick(cr, kGrey);
  case Glyph::Collapsed:
    return polygon(cr, {{5, 3}, {11, 8}, {5, 13}}, kInk);
  case Glyph::Expanded:
    return polygon(cr, {{3, 5}, {13, 5}, {8, 11}}, kInk);
  case Glyph::Camera:
    fillRect(cr, 1, 5, 14, 9, kInk);
    fillRect(cr, 4, 3, 4, 2, kInk);
    return circle(cr, 8, 9.5, 3, kPale, true);
  case Glyph::Display:
    frameRect(cr, 1, 2, 14, 10, kInk);
    fillRect(cr, 2, 3, 12, 8, kPale);
    return fillRect(cr, 5, 13, 6, 2, kInk);
  case Glyph::Plus:
    fillRect(cr, 7, 2, 2, 12, kGreen);
    return fillRect(cr, 2, 7, 12, 2, kGreen);
  case Glyph::Minus:
    return fillRect(cr, 2, 7, 12, 2, kRed);
  case Glyph::Cross:
    use(cr, kRed);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 3, 3);
    cairo_line_to(cr, 13, 13);
    cairo_move_to(cr, 13, 3);
    cairo_line_to(cr, 3, 13);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1);
    return;
  case Glyph::ArrowUp:
    return arrowUp(cr, 2, 14, kBlue);
  case Glyph::ArrowDown:
    return arrowDown(cr, 2, 14, kBlue);
  case Glyph::ArrowLeft:
    return arrowLeft(cr, 2, 14, kBlue);
  case Glyph::ArrowRight:
    return arrowRight(cr, 2, 14, kBlue);
  case Glyph::IndentMore:
    fillRect(cr, 1, 2, 2, 12, kInk);
    return arrowRight(cr, 4, 15, kBlue);
  case Glyph::IndentLess:
    fillRect(cr, 13, 2, 2, 12, kInk);
    return arrowLeft(cr, 1, 12, kBlue);
  case Glyph::EyeOpen:
    return eye(cr, true);
  case Glyph::EyeClosed:
    return eye(cr, false);
  case Glyph::Head:
    fillRect(cr, 1, 1, 14, 2, kInk);
    return arrowUp(cr, 3, 15, kBlue);
  case Glyph::Sill:
    fillRect(cr, 1, 13, 14, 2, kInk);
    return panel(cr, 3, 5, 10, 8, kPale, kBlue);
  case Glyph::Threshold:
    fillRect(cr, 1, 13, 14, 2, kInk);
    return panel(cr, 4, 1, 8, 12, kYellow, kInk);
  case Glyph::Curve:
    use(cr, kInk);
    cairo_move_to(cr, 1.5, 13.5);
    cairo_curve_to(cr, 4, 0, 11, 16, 14.5, 2.5);
    cairo_stroke(cr);
    return;
  case Glyph::Line:
    return line(cr, 1, 14, 14, 1, kInk);
  case Glyph::Arc:
    use(cr, kInk);
    // Cairo's y axis points down, so the angles from pi to two pi give the upper half of the
    // circle.
    cairo_arc(cr, 8, 14, 6.5, 3.1416, 6.2832);
    cairo_stroke(cr);
    return;
  case Glyph::Riser:
    fillRect(cr, 2, 10, 6, 2, kInk);
    fillRect(cr, 6, 4, 2, 8, kInk);
    return fillRect(cr, 6, 4, 8, 2, kInk);
  case Glyph::Tread:
    fillRect(cr, 2, 10, 6, 2, kInk);
    fillRect(cr, 8, 4, 6, 2, kInk);
    return fillRect(cr, 6, 4, 2, 8, kBlue);
  case Glyph::Landing:
    return panel(cr, 1, 8, 14, 3, kPale, kInk);
  case Glyph::Varies:
    use(cr, kInk);
    // The end angle runs about 0.52 past two pi, so the hook curls beyond its right side towards
    // the stem.
    cairo_arc(cr, 8, 5.5, 3, 3.1416, 6.8);
    cairo_stroke(cr);
    fillRect(cr, 7, 8, 2, 3, kInk);
    return fillRect(cr, 7, 12, 2, 2, kInk);
  case Glyph::None:
    circle(cr, 8, 8, 6, kGrey, false);
    return line(cr, 4, 12, 12, 4, kGrey);
  case Glyph::FolderClosed:
    fillRect(cr, 1, 4, 14, 10, kYellow);
    return fillRect(cr, 1, 2, 6, 2, kYellow);
  case Glyph::FolderOpen:
    fillRect(cr, 1, 2, 6, 2, kYellow);
    frameRect(cr, 1, 4, 14, 10, kYellow);
    return polygon(cr, {{3, 8}, {16, 8}, {13, 14}, {1, 14}}, kYellow);
  case Glyph::Object:
    fillRect(cr, 3, 3, 10, 10, kBlue);
    return fillRect(cr, 5, 5, 6, 6, kPale);
  }
}

// The shared icons that show something particular; every other icon is a tile.
const std::map<int, Glyph> kIconGlyphs = {
    {0, Glyph::Info},        {3, Glyph::Frame},      {4, Glyph::Select},
    {5, Glyph::PickPoint},   {8, Glyph::Select},     {10, Glyph::Tree},
    {11, Glyph::Tick},       {12, Glyph::Box},       {14, Glyph::DimTick},
    {15, Glyph::Collapsed},  {16, Glyph::Expanded},  {17, Glyph::Camera},
    {22, Glyph::Display},    {23, Glyph::Diamond},   {24, Glyph::PickPoint},
    {25, Glyph::Plus},       {26, Glyph::Minus},     {27, Glyph::ArrowLeft},
    {28, Glyph::ArrowRight}, {29, Glyph::Plus},      {30, Glyph::Cross},
    {36, Glyph::ArrowUp},    {37, Glyph::ArrowDown}, {38, Glyph::IndentMore},
    {39, Glyph::IndentLess}, {51, Glyph::EyeOpen},   {52, Glyph::EyeClosed},
    {76, Glyph::ArrowUp},    {77, Glyph::ArrowDown}, {80, Glyph::Head},
    {81, Glyph::Sill},       {82, Glyph::Threshold}, {83, Glyph::Ellipsis},
};

// Image-list strips by the id of their picture, with the glyphs in order.
const std::map<int, std::vector<Glyph>> kStrips = {
    {kQorImageList0, {Glyph::Curve, Glyph::Line, Glyph::Arc}},
    {kQorImageList1, {Glyph::Riser, Glyph::Tread, Glyph::Landing, Glyph::Varies, Glyph::None}},
    {kQorImageList2, {Glyph::Tile, Glyph::Tile, Glyph::Tile, Glyph::Tile}},
    {kQorImageList3, {Glyph::Tile, Glyph::Tile, Glyph::Tile, Glyph::Tile}},
    {kQorImageList4, {Glyph::Tile, Glyph::Tile, Glyph::Tile, Glyph::Tile}},
    {kQorClassImageList,
     {Glyph::FolderClosed, Glyph::FolderOpen, Glyph::Tile, Glyph::Tile, Glyph::Tile, Glyph::Tile,
      Glyph::Tile, Glyph::Tile, Glyph::Tile, Glyph::Object}},
};

// The bitmaps: 0 and 1 are the colour and mask of one icon, the rest tiles.
const std::map<int, Glyph> kBitmaps = {
    {kQorBitmapIds[0], Glyph::Object}, {kQorBitmapIds[2], Glyph::Tile},
    {kQorBitmapIds[3], Glyph::Tile},   {kQorBitmapIds[4], Glyph::Tile},
    {kQorBitmapIds[5], Glyph::Tile},
};

// The surface starts fully transparent, which maskOf relies on. The caller gets both objects: it
// destroys cr when the drawing is done and owns the surface, which outlives the context.
cairo_surface_t* canvas(int width, int height, cairo_t*& cr)
{
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_line_width(cr, 1);
  return surface;
}

cairo_surface_t* drawStrip(const std::vector<Glyph>& glyphs, int seed)
{
  cairo_t* cr = nullptr;
  cairo_surface_t* surface = canvas(16 * static_cast<int>(glyphs.size()), 16, cr);
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    cairo_save(cr);
    // The save and restore around each glyph keep the shifts apart: the third glyph is drawn at
    // 32, not at 16 + 32 = 48.
    cairo_translate(cr, 16.0 * static_cast<double>(i), 0);
    // Adding the index gives each tile of a strip its own dots.
    drawGlyph(cr, glyphs[i], seed + static_cast<int>(i));
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  return surface;
}

// Black where the picture shows, white where it is transparent.
cairo_surface_t* maskOf(cairo_surface_t* picture)
{
  // Pending drawing must reach the pixels before they are read directly.
  cairo_surface_flush(picture);
  const int width = cairo_image_surface_get_width(picture);
  const int height = cairo_image_surface_get_height(picture);
  cairo_t* cr = nullptr;
  // The canvas serves only to allocate the mask; its context goes at once, as the pixels are
  // written by hand.
  cairo_surface_t* mask = canvas(width, height, cr);
  cairo_destroy(cr);
  cairo_surface_flush(mask);
  for (int y = 0; y < height; ++y) {
    const auto* from = reinterpret_cast<const std::uint32_t*>(
        cairo_image_surface_get_data(picture) + y * cairo_image_surface_get_stride(picture));
    auto* to = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(mask) +
                                                y * cairo_image_surface_get_stride(mask));
    // ARGB32 pixels are native 32-bit words with alpha in the top byte, so the shift works in
    // either byte order. Any alpha above 0 counts as picture, and both results are opaque.
    for (int x = 0; x < width; ++x)
      to[x] = (from[x] >> 24) ? 0xFF000000u : 0xFFFFFFFFu;
  }
  // Cairo has to be told that the pixels were changed without it.
  cairo_surface_mark_dirty(mask);
  return mask;
}

} // namespace

// Built once, on the first call, and shared from then on. The map sorts the pictures by id and
// keeps one entry per id, the later assignment winning.
const std::vector<QorCommonArtPicture>& qorCommonArtPictures()
{
  static const std::vector<QorCommonArtPicture> pictures = [] {
    std::map<int, QorCommonArtPicture> byId;
    for (int n = 0; n < kQorIconCount; ++n)
      if (const int id = qorIconResourceId(n))
        byId[id] = {id, 16, 16};
    for (const auto& [id, glyphs] : kStrips) {
      byId[id] = {id, 16 * static_cast<int>(glyphs.size()), 16};
      // The mask strip has the id after its picture and the same size: three glyphs make 48 by 16
      // for both.
      byId[id + 1] = {id + 1, 16 * static_cast<int>(glyphs.size()), 16};
    }
    for (int id : kQorBitmapIds)
      byId[id] = {id, 16, 16};
    std::vector<QorCommonArtPicture> list;
    for (const auto& [id, picture] : byId)
      list.push_back(picture);
    return list;
  }();
  return pictures;
}

// The caller destroys the surface; nullptr means that no strip, bitmap or icon has the id. Strips
// are tried first, then bitmaps, then icons, and the first match is drawn.
cairo_surface_t* qorCommonArtDraw(int id)
{
  for (const auto& [stripId, glyphs] : kStrips) {
    if (id == stripId)
      return drawStrip(glyphs, id);
    if (id == stripId + 1) {
      // Drawn with the seed of the picture, not of the mask, so that the mask comes from the very
      // picture it belongs to.
      cairo_surface_t* picture = drawStrip(glyphs, stripId);
      cairo_surface_t* mask = maskOf(picture);
      cairo_surface_destroy(picture);
      return mask;
    }
  }
  // This id has no entry in kBitmaps, so it must be caught here; its mask is taken from bitmap 0,
  // drawn anew.
  if (id == kQorBitmapIds[1]) {
    cairo_surface_t* picture = qorCommonArtDraw(kQorBitmapIds[0]);
    cairo_surface_t* mask = maskOf(picture);
    cairo_surface_destroy(picture);
    return mask;
  }
  if (const auto bitmap = kBitmaps.find(id); bitmap != kBitmaps.end())
    return drawStrip({bitmap->second}, id);
  for (int n = 0; n < kQorIconCount; ++n) {
    if (qorIconResourceId(n) != id)
      continue;
    // The glyph table goes by icon number, not by resource id, and the same number gives a tile
    // its dots.
    const auto glyph = kIconGlyphs.find(n);
    return drawStrip({glyph == kIconGlyphs.end() ? Glyph::Tile : glyph->second}, n);
  }
  return nullptr;
}

bool qorCommonArtWrite(const std::filesystem::path& folder)
{
  std::error_code ec;
  // With the error code a failure isn't thrown but lowers the result; a folder that is there
  // already is no error.
  std::filesystem::create_directories(folder, ec);
  bool written = !ec;
  for (const QorCommonArtPicture& picture : qorCommonArtPictures()) {
    cairo_surface_t* surface = qorCommonArtDraw(picture.id);
    const std::string file = (folder / (std::to_string(picture.id) + ".png")).string();
    // The write stands before the old result in the condition, so one failure doesn't keep later
    // pictures from being written, yet the answer stays false.
    written = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS && written;
    cairo_surface_destroy(surface);
  }
  return written;
}
