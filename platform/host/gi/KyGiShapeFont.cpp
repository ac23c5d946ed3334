// KyGiShapeFont.cpp - compiled shape files and the interpreter of their shapes.
#include "KyGiShapeFont.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>

#include "KyDbHostApplicationServices.h"
#include "KyGeCircArc3d.h"
#include "KyGeLineSeg3d.h"

namespace {

constexpr std::string_view kSignature = "Kymotex-86 unifont 1.0\r\n\x1a";
// Shortest input that read() looks at. It is longer than the signature, so the comparison there
// cannot run past the end of the bytes, and anything shorter is reported as not a shape file, not
// as a damaged one.
constexpr std::size_t kFirstRead = 40;
constexpr std::size_t kInfoBytes = 6;
// Fonts are small; anything larger is not one and is not read into memory.
constexpr std::uintmax_t kMaxFileSize = 64u << 20;
// Sub-shapes nest a few levels in real fonts; a shape calling itself must end.
constexpr int kMaxSubShapeDepth = 10;
// Nested sub-shapes multiply the work; one text interprets at most this many bytes.
constexpr std::size_t kMaxBytesPerText = 1u << 18;
constexpr double kOctant = std::numbers::pi / 4;
constexpr double kDegree = std::numbers::pi / 180;

/// Reads little-endian fields; every read checks the bytes left.
class ByteReader {
public:
  explicit ByteReader(std::span<const std::uint8_t> bytes, std::size_t at = 0)
      : mBytes(bytes), mAt(at)
  {
  }
  // Comparing before subtracting keeps the unsigned result from wrapping when the start position
  // lies beyond the end.
  std::size_t left() const { return mAt < mBytes.size() ? mBytes.size() - mAt : 0; }
  bool u16(std::uint16_t& value)
  {
    if (left() < 2)
      return false;
    // The low byte comes first: the bytes 34 12 (hex) give 0x1234.
    value = std::uint16_t(mBytes[mAt] | mBytes[mAt + 1] << 8);
    mAt += 2;
    return true;
  }
  bool u32(std::uint32_t& value)
  {
    std::uint16_t low = 0, high = 0;
    // All four bytes are checked up front, so a failed read leaves the position where it was
    // instead of consuming the low half.
    if (left() < 4 || !u16(low) || !u16(high))
      return false;
    value = std::uint32_t(high) << 16 | low;
    return true;
  }
  bool take(std::size_t count, std::span<const std::uint8_t>& out)
  {
    if (left() < count)
      return false;
    out = mBytes.subspan(mAt, count);
    mAt += count;
    return true;
  }
  /// Bytes up to the first NUL among the next `limit`, the NUL consumed too.
  bool name(std::size_t limit, std::span<const std::uint8_t>& out)
  {
    // The search stops at the end of the data or of the limit, whichever is nearer. Without a NUL
    // in that range the read fails and the position stays.
    const std::size_t span = std::min(limit, left());
    for (std::size_t i = 0; i < span; ++i)
      if (mBytes[mAt + i] == 0) {
        out = mBytes.subspan(mAt, i);
        mAt += i + 1;
        return true;
      }
    return false;
  }

private:
  std::span<const std::uint8_t> mBytes;
  std::size_t mAt;
};

// A negative radius lands on the opposite side of the centre. The arc methods use this with
// -radius to step from a point on the arc back to its centre.
KyGePoint3d polar(const KyGePoint3d& centre, double radius, double angle)
{
  return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle), 0};
}

/// The interpreter's state over one text: pen, scale, position stack, and
/// the budget that bounds the work of damaged fonts.
class ShapeInterpreter {
public:
  ShapeInterpreter(const std::map<std::uint16_t, KyGiShape>& shapes, KyGiShapeFont::Curves& curves,
                   bool vertical, double scale, const KyGiShapeFont::ProblemSink& problems)
      : mShapes(shapes), mCurves(curves), mProblems(problems), mScale(scale), mHorizontal(!vertical)
  {
  }

  // Pen, scale, stack and pen state are deliberately not reset here: a character starts where the
  // one before it left the pen, which is what lays the text out along its line.
  void drawCharacter(std::uint16_t key)
  {
    mCharacter = key;
    run(key, 0);
  }

private:
  // Walks the bytes of one definition. The budget is held by reference, so nested sub-shapes draw
  // on the same count as the shape that called them.
  class Cursor {
  public:
    Cursor(const std::vector<std::uint8_t>& bytes, std::size_t& budget)
        : mBytes(bytes), mBudget(budget)
    {
    }
    bool next(std::uint8_t& byte)
    {
      // Running out of bytes and running out of budget look the same to the caller: both end the
      // shape. Once the budget is spent, the later characters of the text draw nothing either.
      if (mAt >= mBytes.size() || mBudget == 0)
        return false;
      --mBudget;
      byte = mBytes[mAt++];
      return true;
    }
    bool next(std::int8_t& value)
    {
      std::uint8_t byte = 0;
      if (!next(byte))
        return false;
      value = static_cast<std::int8_t>(byte);
      return true;
    }
    // The fold reads from left to right and stops at the first failure, so parameters are filled
    // in the order in which they stand in the definition.
    template <class... T> bool next(T&... values) { return (next(values) && ...); }

  private:
    const std::vector<std::uint8_t>& mBytes;
    std::size_t mAt = 0;
    std::size_t& mBudget;
  };

  // Interprets one shape, calling itself through command 7 for sub-shapes. It returns nothing, so
  // a sub-shape that ends early ends only itself and its caller goes on with its next byte. A code
  // the font does not have draws nothing and is not reported.
  void run(std::uint16_t key, int depth)
  {
    const auto it = mShapes.find(key);
    if (it == mShapes.end())
      return;
    Cursor cursor(it->second.bytes, mBudget);
    // A command whose parameters run past the definition ends it.
    for (std::uint8_t byte = 0; cursor.next(byte);) {
      // Set by command 14. The flag is cleared first, so just one command is passed over, and its
      // parameters are consumed so that they are not taken for commands.
      if (mSkip) {
        mSkip = false;
        if (!skipParameters(byte, cursor))
          return;
      } else if (byte > 15) {
        vector(byte);
      } else if (!command(byte, cursor, depth)) {
        return;
      }
    }
  }

  // The high four bits are the length, the low four the direction. At scale 1, 0x32 is length 3 in
  // direction 2, a move by (3, 3); 0x24 is a move by (0, 2).
  void vector(std::uint8_t byte)
  {
    // Directions run counter-clockwise from the x axis. They lie on a square and not on a circle:
    // the larger component is 1, so a diagonal of length 3 spans 3 units in both x and y.
    static constexpr std::array<std::array<double, 2>, 16> kDirections = {{{1, 0},
                                                                           {1, 0.5},
                                                                           {1, 1},
                                                                           {0.5, 1},
                                                                           {0, 1},
                                                                           {-0.5, 1},
                                                                           {-1, 1},
                                                                           {-1, 0.5},
                                                                           {-1, 0},
                                                                           {-1, -0.5},
                                                                           {-1, -1},
                                                                           {-0.5, -1},
                                                                           {0, -1},
                                                                           {0.5, -1},
                                                                           {1, -1},
                                                                           {1, -0.5}}};
    const double length = (byte >> 4) * mScale;
    const auto& direction = kDirections[byte & 15];
    move(length * direction[0], length * direction[1]);
  }

  // Carries out one command byte from 0 to 15. False means that its parameters ran past the
  // definition or the budget, and run() then gives up the shape.
  bool command(std::uint8_t byte, Cursor& cursor, int depth)
  {
    std::int8_t a = 0, b = 0, c = 0;
    std::uint8_t u = 0, v = 0, w = 0, x = 0, o = 0;
    switch (byte) {
    case 1:
      mPenDown = true;
      return true;
    case 2:
      mPenDown = false;
      return true;
    case 3:
      // A zero divisor is damage: the scale stays.
      if (!cursor.next(a))
        return false;
      if (a != 0)
        setScale(mScale / a);
      return true;
    case 4:
      if (!cursor.next(a))
        return false;
      setScale(mScale * a);
      return true;
    case 5:
      push();
      return true;
    case 6:
      pop();
      return true;
    // The sub-shape works on the same pen, scale and stack, so what it changes stays changed after
    // it returns. Beyond the depth limit the call is passed over and the calling shape continues.
    case 7:
      if (!cursor.next(u))
        return false;
      if (depth < kMaxSubShapeDepth)
        run(u, depth + 1);
      return true;
    case 8:
      if (!cursor.next(a, b))
        return false;
      move(a * mScale, b * mScale);
      return true;
    // Offsets follow in pairs until a pair that moves nowhere; after it, bytes are read as
    // commands again. Data that ends before such a pair ends the shape.
    case 9:
      while (cursor.next(a, b)) {
        if (a * mScale == 0 && b * mScale == 0)
          return true;
        move(a * mScale, b * mScale);
      }
      return false;
    case 10:
      if (!cursor.next(u, o))
        return false;
      octantArc(u * mScale, o);
      return true;
    // The radius takes two bytes, the high one first: 1 and 44 give 1 * 256 + 44 = 300 units
    // before scaling.
    case 11:
      if (!cursor.next(u, v, w, x, o))
        return false;
      fractionalArc(u, v, (w * 256 + x) * mScale, o);
      return true;
    case 12:
      if (!cursor.next(a, b, c))
        return false;
      bulgeArc(a * mScale, b * mScale, c);
      return true;
    case 13:
      while (cursor.next(a, b, c)) {
        if (a * mScale == 0 && b * mScale == 0) {
          mPenDown = false;
          return true;
        }
        bulgeArc(a * mScale, b * mScale, c);
      }
      return false;
    // The command that follows is meant for vertical text only, so horizontal text skips it.
    case 14:
      mSkip = mHorizontal;
      return true;
    // Vectors take the bytes above 15, which leaves 0 and 15 here. They do nothing: a definition
    // ends where its bytes end.
    default:
      return true;
    }
  }

  // Must consume just as many bytes as command() does for the same byte; a new command with
  // parameters needs a case in both. Vectors and commands without parameters fall to the default.
  bool skipParameters(std::uint8_t byte, Cursor& cursor)
  {
    std::uint8_t a = 0, b = 0, c = 0, d = 0, e = 0;
    switch (byte) {
    case 3:
    case 4:
    case 7:
      return cursor.next(a);
    case 8:
    case 10:
      return cursor.next(a, b);
    case 9:
      while (cursor.next(a, b))
        if (a == 0 && b == 0)
          return true;
      return false;
    case 11:
      return cursor.next(a, b, c, d, e);
    case 12:
      return cursor.next(a, b, c);
    case 13:
      while (cursor.next(a, b, c))
        if (a == 0 && b == 0)
          return true;
      return false;
    default:
      return true;
    }
  }

  void setScale(double scale)
  {
    // Repeated multiplication by bytes could overflow: keep the last finite scale.
    if (std::isfinite(scale))
      mScale = scale;
  }

  // Names the character of the text being drawn, even when the problem arises inside one of its
  // sub-shapes. The sink may be empty.
  void report(KyGiShapeFont::DrawProblem problem) const
  {
    if (mProblems)
      mProblems(problem, mCharacter);
  }

  void push()
  {
    // mTop is the index of the last saved position, so four pushes fit and a fifth is reported and
    // dropped, leaving the pen and the saved positions as they were.
    if (mTop + 1 >= int(mStack.size())) {
      report(KyGiShapeFont::DrawProblem::ePushOnFullStack);
      return;
    }
    mStack[++mTop] = mPen;
  }

  // Only the position comes back, without a line being drawn to it; scale and pen up or down stay
  // as they are.
  void pop()
  {
    if (mTop < 0) {
      report(KyGiShapeFont::DrawProblem::ePopOfEmptyStack);
      return;
    }
    mPen = mStack[mTop--];
  }

  void move(double dx, double dy)
  {
    // The pen moves whether it is down or up, but a line is added only when it is down and the end
    // differs from the start.
    const KyGePoint3d end(mPen.x + dx, mPen.y + dy, 0);
    if (mPenDown && end != mPen)
      mCurves.push_back(std::make_unique<KyGeLineSeg3d>(mPen, end));
    mPen = end;
  }

  /// An arc about `centre` at signed radius `radius` (a negative scale
  /// mirrors through the centre) from `start` counter-clockwise to `end`.
  void addArc(const KyGePoint3d& centre, double radius, double start, double end)
  {
    if (radius == 0 || !std::isfinite(radius))
      return;
    if (radius < 0) {
      start += std::numbers::pi;
      end += std::numbers::pi;
    }
    // Angles arrive reduced to one turn, so an arc across the x axis can end below its start: 315
    // to 45 degrees becomes 315 to 405, a quarter circle. Equal angles become a full circle, which
    // a fractional arc of eight octants relies on.
    if (end <= start)
      end += 2 * std::numbers::pi;
    mCurves.push_back(std::make_unique<KyGeCircArc3d>(
        centre, KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, std::fabs(radius), start, end));
  }

  // Bits 4 to 6 give the starting octant, bits 0 to 2 the number of octants, and the top bit means
  // clockwise. 0x12 runs from 45 to 135 degrees; 0x92 runs clockwise from 45 to 315.
  void octantArc(double radius, std::uint8_t octants)
  {
    const int start = (octants >> 4) & 7, count = octants & 7;
    const bool clockwise = octants & 0x80;
    // The pen stands on the arc at its start angle, so the centre lies one radius back from it.
    const KyGePoint3d centre = polar(mPen, -radius, start * kOctant);
    // A count of zero means the whole circle, which ends where it began, so the pen stays.
    if (count == 0) {
      if (radius != 0 && std::isfinite(radius))
        mCurves.push_back(
            std::make_unique<KyGeCircArc3d>(centre, KyGeVector3d::kZAxis, std::fabs(radius)));
      return;
    }
    // Adding 8 keeps the clockwise difference positive before the mask wraps it to an octant from
    // 0 to 7.
    const int end = (clockwise ? start - count + 8 : start + count) & 7;
    if (clockwise)
      addArc(centre, radius, end * kOctant, start * kOctant);
    else
      addArc(centre, radius, start * kOctant, end * kOctant);
    mPen = polar(centre, radius, end * kOctant);
  }

  void fractionalArc(std::uint8_t startOffset, std::uint8_t endOffset, double radius,
                     std::uint8_t octants)
  {
    // An offset counts 256ths of an octant, 45 / 256 = 0.17578125 degrees each, rounded to whole
    // degrees: 128 gives 22.5 and so 23.
    const auto degrees = [](std::uint8_t offset) { return double(int(offset * 0.17578125 + 0.5)); };
    const int start = (octants >> 4) & 7, count = (octants & 7) ? octants & 7 : 8;
    const bool clockwise = octants & 0x80;
    // With an end offset the last octant is only partly covered, so the end is measured from that
    // octant's beginning, one step less. Start offset 64, end offset 128 and octants 0x02 give 11
    // degrees to 45 + 23 = 68 degrees.
    const int steps = endOffset == 0 ? count : count - 1;
    const int end = (clockwise ? start - steps + 16 : start + steps) & 7;
    const double sign = clockwise ? -1 : 1;
    double startAngle = start * kOctant + sign * degrees(startOffset) * kDegree;
    double endAngle = end * kOctant + sign * degrees(endOffset) * kDegree;
    const KyGePoint3d centre = polar(mPen, -radius, startAngle);
    const KyGePoint3d endPoint = polar(centre, radius, endAngle);
    // addArc wants its angles counter-clockwise. The end point was worked out before this swap,
    // because the pen must finish where the arc ends in drawing direction.
    if (clockwise)
      std::swap(startAngle, endAngle);
    addArc(centre, radius, startAngle, endAngle);
    mPen = endPoint;
  }

  void bulgeArc(double dx, double dy, std::int8_t bulge)
  {
    const KyGePoint3d start = mPen, end(mPen.x + dx, mPen.y + dy, 0);
    // The pen reaches the end in every case, also when nothing is drawn.
    mPen = end;
    if (!mPenDown || end == start)
      return;
    // A straight segment has to be split off here, as the formula below divides by the bulge.
    if (bulge == 0) {
      mCurves.push_back(std::make_unique<KyGeLineSeg3d>(start, end));
      return;
    }
    // m is the tangent of a quarter of the arc's angle, and k places the centre beside the middle
    // of the chord, as a share of half its length. Bulge 127 gives m = 1 and k = 0: from (0, 0) to
    // (2, 0) the centre is (1, 0) and the arc a half circle below the chord. Smaller bulges move
    // the centre away and flatten the arc.
    const double m = bulge / 127.0, k = (1 / m - m) / 2;
    const KyGePoint3d centre((start.x + end.x) / 2 - (end.y - start.y) * k / 2,
                             (start.y + end.y) / 2 + (end.x - start.x) * k / 2, 0);
    const double radius = centre.distanceTo(start);
    const double a0 = std::atan2(start.y - centre.y, start.x - centre.x);
    const double a1 = std::atan2(end.y - centre.y, end.x - centre.x);
    // A positive bulge runs counter-clockwise from start to end. A negative one runs clockwise, so
    // its ends are exchanged for addArc.
    if (m > 0)
      addArc(centre, radius, a0, a1);
    else
      addArc(centre, radius, a1, a0);
  }

  const std::map<std::uint16_t, KyGiShape>& mShapes;
  KyGiShapeFont::Curves& mCurves;
  const KyGiShapeFont::ProblemSink& mProblems;
  KyGePoint3d mPen;
  double mScale;
  bool mHorizontal;
  bool mPenDown = true;
  bool mSkip = false;
  std::array<KyGePoint3d, 4> mStack;
  // -1 stands for an empty stack.
  int mTop = -1;
  std::uint16_t mCharacter = 0;
  std::size_t mBudget = kMaxBytesPerText;
};

} // namespace

std::string KyGiShapeFont::findFile(std::string_view name)
{
  return hostApplicationServices()->findFile(std::string(name), nullptr,
                                             KyDbHostApplicationServices::kCompiledShapeFile);
}

void KyGiShapeFont::clear()
{
  mFontName.clear();
  mFontInfo.clear();
  mShapes.clear();
  mIsValid = false;
}

// A missing or unreadable size counts as damage too. The font is cleared first, so after a failure
// nothing of an earlier file remains.
KyGiShapeFont::ReadStatus KyGiShapeFont::readFile(const std::string& path)
{
  clear();
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > kMaxFileSize)
    return ReadStatus::eDamaged;
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
  return in.bad() ? ReadStatus::eDamaged : read(bytes);
}

KyGiShapeFont::ReadStatus KyGiShapeFont::read(std::span<const std::uint8_t> bytes)
{
  clear();
  if (bytes.size() < kFirstRead ||
      !std::equal(kSignature.begin(), kSignature.end(), bytes.begin(),
                  [](char a, std::uint8_t b) { return std::uint8_t(a) == b; }))
    return ReadStatus::eNotAShapeFile;
  ByteReader reader(bytes, kSignature.size());
  std::uint32_t entries = 0;
  std::uint16_t headerLength = 0;
  std::span<const std::uint8_t> name, info;
  // The entry count includes the header; a header holds at least the information bytes.
  if (!reader.u32(entries) || !reader.u16(headerLength) || entries == 0 ||
      headerLength < kInfoBytes || !reader.take(headerLength - kInfoBytes, name) ||
      !reader.take(kInfoBytes, info))
    return ReadStatus::eDamaged;
  // Shapes gather in a local map and reach the members only once the whole file has parsed, so a
  // damaged file leaves the font empty and invalid.
  std::map<std::uint16_t, KyGiShape> shapes;
  // Starts at 1 because the header is the first entry. A false, huge count ends at the first read
  // that finds no bytes.
  for (std::uint32_t i = 1; i < entries; ++i) {
    std::uint16_t code = 0, length = 0;
    std::span<const std::uint8_t> shapeName, definition;
    // The length covers name, NUL and definition: 12 bytes with a three-letter name leave 12 - 3 -
    // 1 = 8 for the definition. The subtraction cannot wrap, since name() succeeds only when the
    // NUL lies within the length.
    if (!reader.u16(code) || !reader.u16(length) || !reader.name(length, shapeName) ||
        !reader.take(length - shapeName.size() - 1, definition))
      return ReadStatus::eDamaged;
    // When a code occurs twice, the later definition replaces the earlier one.
    shapes[code] = {
        code, {shapeName.begin(), shapeName.end()}, {definition.begin(), definition.end()}};
  }
  const auto end = std::find(name.begin(), name.end(), 0);
  mFontName.assign(name.begin(), end);
  mFontInfo.assign(info.begin(), info.end());
  mShapes = std::move(shapes);
  mIsValid = true;
  return ReadStatus::eOk;
}

// Searches in order of code, so among shapes of the same name the lowest code wins. The pointer
// refers into the font and is lost when the font is cleared or read again.
const KyGiShape* KyGiShapeFont::shapeNamed(std::string_view name) const
{
  const auto sameLetters = [](char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) ==
           std::toupper(static_cast<unsigned char>(b));
  };
  for (const auto& [code, shape] : mShapes)
    if (std::ranges::equal(shape.name, name, sameLetters))
      return &shape;
  return nullptr;
}

void KyGiShapeFont::drawShapes(std::span<const std::uint16_t> codes, Curves& curves, bool vertical,
                               double scale, const ProblemSink& problems) const
{
  // One interpreter serves the whole run, so the pen position and the byte budget carry over from
  // code to code.
  ShapeInterpreter interpreter(mShapes, curves, vertical, scale, problems);
  for (const std::uint16_t code : codes)
    interpreter.drawCharacter(code);
}

void KyGiShapeFont::drawText(std::string_view text, Curves& curves, bool vertical, double scale,
                             const ProblemSink& problems) const
{
  std::vector<std::uint16_t> codes;
  codes.reserve(text.size());
  // Through an unsigned byte, so that characters above 127 keep their codes: 0xE9 becomes 233 and
  // not a sign-extended 65513.
  for (const char character : text)
    codes.push_back(static_cast<std::uint8_t>(character));
  drawShapes(codes, curves, vertical, scale, problems);
}

std::shared_ptr<const KyGiShapeFont> kygiShapeFileAt(const std::string& path)
{
  struct Kept {
    std::filesystem::file_time_type time;
    std::uintmax_t size = 0;
    std::shared_ptr<const KyGiShapeFont> font;
    bool read = false;
  };
  // A drawing's shapes share a few files: read each once, not once per shape.
  static std::map<std::string, Kept> kept;
  std::error_code error;
  const auto time = std::filesystem::last_write_time(path, error);
  const std::uintmax_t size = error ? 0 : std::filesystem::file_size(path, error);
  if (error)
    return nullptr;
  Kept& entry = kept[path];
  // A changed time or size makes the file be read again. Callers that hold the earlier font keep
  // it alive through their own pointer.
  if (!entry.read || entry.time != time || entry.size != size) {
    auto font = std::make_shared<KyGiShapeFont>();
    // Recorded before the outcome is known, so a file that fails to read is remembered with a null
    // font and not tried again until it changes.
    entry = {time, size, nullptr, true};
    if (font->readFile(path) == KyGiShapeFont::ReadStatus::eOk)
      entry.font = std::move(font);
  }
  return entry.font;
}
