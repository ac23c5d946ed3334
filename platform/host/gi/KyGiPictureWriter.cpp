// KyGiPictureWriter.cpp - PNG painted by cairo and packed here; SVG and PDF
// written as text path by path. Cairo's own vector surfaces record every path
// until the page ends and print each number through printf, which made
// pictures of large drawings slow and as large in memory as their files.
#include "KyGiPictureWriter.h"

#include <algorithm>
#include <array>
#include <cairo.h>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <libdeflate.h>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>
#include <zlib.h>

namespace {

/// Each number below a thousand spelled in up to four bytes, its length in the last.
using Spelled = std::array<std::array<char, 5>, 1000>;

/// Without leading zeros: "7", "42", "365" ("0" for nought).
constexpr Spelled kWholes = [] {
  Spelled table{};
  for (int i = 0; i < 1000; ++i) {
    const char digits[] = {char('0' + i / 100), char('0' + i / 10 % 10), char('0' + i % 10)};
    const int skip = i >= 100 ? 0 : i >= 10 ? 1 : 2;
    for (int k = skip; k < 3; ++k)
      table[i][k - skip] = digits[k];
    table[i][4] = char(3 - skip);
  }
  return table;
}();

/// As a fraction: ".ddd" less its trailing zeros (nothing for nought), though
/// all three digits stay in their bytes.
constexpr Spelled kFractions = [] {
  Spelled table{};
  for (int i = 0; i < 1000; ++i) {
    auto& text = table[i];
    text = {'.', char('0' + i / 100), char('0' + i / 10 % 10), char('0' + i % 10), 0};
    int length = 4;
    while (length > 1 && text[length - 1] == '0')
      --length;
    text[4] = char(length > 1 ? length : 0);
  }
  return table;
}();

/// Writes a count of thousandths as a decimal without trailing zeros at
/// `at` (room for 24 characters); answers the end. Digits go three at a
/// time, each group copied whole from a table.
char* spellThousandths(char* at, long long n)
{
  *at = '-';
  at += n < 0;
  auto whole = static_cast<unsigned long long>(n < 0 ? -n : n);
  const auto& fraction = kFractions[whole % 1000];
  whole /= 1000;
  // The groups after the first, lowest first; most numbers have none.
  unsigned groups[8];
  int count = 0;
  for (; whole >= 1000; whole /= 1000)
    groups[count++] = unsigned(whole % 1000);
  const auto& first = kWholes[whole];
  std::memcpy(at, first.data(), 4);
  at += first[4];
  while (count > 0) {
    std::memcpy(at, kFractions[groups[--count]].data() + 1, 4);
    at += 3;
  }
  std::memcpy(at, fraction.data(), 4);
  return at + fraction[4];
}

/// Writes the value rounded to thousandths, without trailing zeros, at `at`
/// (room for 24 characters); answers the end.
char* spellNumber(char* at, double value)
{
  // Far beyond any page: coordinates there only need to stay far away.
  constexpr double kFar = 1e12;
  const double scaled = (std::isfinite(value) ? std::clamp(value, -kFar, kFar) : 0.0) * 1000.0;
  // Half away from zero, as llround, without its call: the cut off part is exact.
  long long n = static_cast<long long>(scaled);
  const double rest = scaled - double(n);
  n += rest >= 0.5 ? 1 : rest <= -0.5 ? -1 : 0;
  return spellThousandths(at, n);
}

/// Writes the value on cairo's grid of 1/256 pixel as `spellNumber` does.
char* spellOnGrid(char* at, double value)
{
  // Within any page the count of 256ths is small enough to round by
  // adding and taking away 1.5 * 2^52, as nearbyint does but without its
  // call, and turns into thousandths exactly: 125/32 of it, half away from zero.
  if (!(std::abs(value) < 0x1p31))
    return spellNumber(at, std::nearbyint(value * 256.0) / 256.0);
  constexpr double kShift = 0x1.8p52;
  const auto steps = static_cast<long long>((value * 256.0 + kShift) - kShift);
  const long long n = steps < 0 ? -((-steps * 125 + 16) >> 5) : (steps * 125 + 16) >> 5;
  return spellThousandths(at, n);
}

/// Copies a word of known length to `at`; answers the end.
template <std::size_t Size> char* put(char* at, const char (&word)[Size])
{
  return std::copy_n(word, Size - 1, at);
}

/// Appends the value as `spellNumber` writes it.
void appendNumber(std::string& out, double value)
{
  char text[32];
  out.append(text, std::size_t(spellNumber(text, value) - text));
}

/// Text written in place: room is made first, then filled straight in.
class TextBuffer {
public:
  /// Room for at least `size` bytes at the end, kept by `grow`.
  char* room(std::size_t size)
  {
    if (mBytes.size() - mLength < size)
      mBytes.resize(2 * mBytes.size() + size);
    return mBytes.data() + mLength;
  }
  /// Keeps what was written into the room up to `end`.
  void grow(const char* end) { mLength = std::size_t(end - mBytes.data()); }
  void append(std::string_view text)
  {
    grow(std::copy(text.begin(), text.end(), room(text.size())));
  }
  std::string_view view() const { return {mBytes.data(), mLength}; }
  bool empty() const { return mLength == 0; }
  void clear() { mLength = 0; }

private:
  std::vector<char> mBytes;
  std::size_t mLength = 0;
};

/// Bytes of text gathered before they go on: a PDF compresses each block on
/// its own, so its blocks are large enough to lose little to the restarts.
constexpr std::size_t kSvgBlock = 1 << 16, kPdfBlock = 1 << 20;

std::uint8_t channel(double value)
{
  return std::uint8_t(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

/// What the vector formats share: the path in text, a fill waiting for its
/// stroke, and output gathered into blocks before it goes to the stream.
class VectorWriter : public KyGiPictureWriter {
public:
  /// Text goes on in blocks of about `block` bytes.
  VectorWriter(int width, int height, std::ostream& out, std::size_t block)
      : mWidth(width), mHeight(height), mOut(out), mBlock(block)
  {
  }

  void fill(const KyGiRgb& color) override { mFill = color; }
  void clear() override
  {
    paint(nullptr);
    endPath();
  }
  void stroke(const KyGiPen& pen) override
  {
    paint(&pen);
    endPath();
  }

protected:
  /// Paints the path: filled when a fill waits, stroked when the pen is given.
  virtual void paint(const KyGiPen* pen) = 0;
  /// Takes a block of the picture's text, leaving `text` empty; it may swap
  /// its own spent buffer in, so blocks are not allocated anew.
  virtual void emit(std::string& text) = 0;

  void endPath()
  {
    mPath.clear();
    mFill.reset();
  }
  void flushIfFull()
  {
    if (mText.size() >= mBlock)
      flush();
  }
  void flush()
  {
    emit(mText);
    mText.clear();
  }
  /// Appends the point between two words to the path, on cairo's grid of
  /// 1/256 pixel, so a vector picture puts its points exactly where the PNG
  /// of the same view does. A path is mostly points: each goes in at once,
  /// its words copied by their known length.
  template <std::size_t Before, std::size_t After>
  void point(const char (&before)[Before], double x, double y, const char (&after)[After])
  {
    char* end = put(mPath.room(80), before);
    end = spellOnGrid(end, x);
    *end++ = ' ';
    end = spellOnGrid(end, y);
    mPath.grow(put(end, after));
  }

  int mWidth, mHeight;
  std::ostream& mOut;
  std::size_t mBlock;
  std::string mText;
  TextBuffer mPath;
  std::optional<KyGiRgb> mFill;
};

/// SVG: one path element per painted path, clips as clip paths on groups.
class SvgWriter : public VectorWriter {
public:
  SvgWriter(int width, int height, std::ostream& out) : VectorWriter(width, height, out, kSvgBlock)
  {
    mText.reserve(2 * kSvgBlock);
    mText += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
             std::to_string(width) + "pt\" height=\"" + std::to_string(height) +
             "pt\" viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height) +
             "\" version=\"1.1\">\n<rect width=\"" + std::to_string(width) + "\" height=\"" +
             std::to_string(height) + "\" fill=\"#ffffff\"/>\n";
    mGroups.push_back(0);
  }

  void moveTo(double x, double y) override
  {
    if (mPath.empty())
      point("M ", x, y, "");
    else
      point(" M ", x, y, "");
  }
  void lineTo(double x, double y) override { point(" L ", x, y, ""); }
  void closePath() override { mPath.append(" Z"); }
  void clip() override
  {
    const std::string id = "c" + std::to_string(++mClips);
    mText += "<clipPath id=\"" + id + "\"><path d=\"";
    mText += mPath.view();
    mText += "\"/></clipPath>\n<g clip-path=\"url(#" + id + ")\">\n";
    ++mGroups.back();
    endPath();
    flushIfFull();
  }
  void save() override { mGroups.push_back(0); }
  void restore() override
  {
    if (mGroups.size() < 2)
      return;
    closeGroups();
    mGroups.pop_back();
  }
  Kymo::ErrorStatus finish() override
  {
    while (mGroups.size() > 1)
      restore();
    closeGroups();
    mText += "</svg>\n";
    flush();
    return mOut ? Kymo::eOk : Kymo::eCantOpenFile;
  }

private:
  void paint(const KyGiPen* pen) override
  {
    if (mPath.empty() || (!pen && !mFill))
      return;
    mText += "<path d=\"";
    mText += mPath.view();
    // The attributes in one piece: a path is most often a single stroke.
    char text[256];
    char* end = put(text, "\" fill=\"");
    if (mFill) {
      end = put(spellColor(end, *mFill), "\" fill-rule=\"evenodd");
    } else {
      end = put(end, "none");
    }
    if (pen) {
      end = spellColor(put(end, "\" stroke=\""), pen->color);
      end = spellNumber(put(end, "\" stroke-width=\""), pen->width);
      end = put(end, "\" stroke-linejoin=\"round");
      if (pen->roundCap)
        end = put(end, "\" stroke-linecap=\"round");
      if (!pen->dashes.empty()) {
        end = put(end, "\" stroke-dasharray=\"");
        mText.append(text, std::size_t(end - text));
        end = text;
        for (std::size_t i = 0; i < pen->dashes.size(); ++i) {
          if (i)
            mText += ',';
          appendNumber(mText, pen->dashes[i]);
        }
      }
    }
    end = put(end, "\"/>\n");
    mText.append(text, std::size_t(end - text));
    flushIfFull();
  }
  void emit(std::string& text) override { mOut.write(text.data(), std::streamsize(text.size())); }
  /// Writes the colour as "#rrggbb" at `at`; answers the end.
  static char* spellColor(char* at, const KyGiRgb& color)
  {
    static constexpr char kHex[] = "0123456789abcdef";
    *at++ = '#';
    for (double value : {color.red, color.green, color.blue}) {
      const std::uint8_t byte = channel(value);
      *at++ = kHex[byte >> 4];
      *at++ = kHex[byte & 0xF];
    }
    return at;
  }
  void closeGroups()
  {
    for (; mGroups.back() > 0; --mGroups.back())
      mText += "</g>\n";
  }

  /// Clip groups opened at each level of saving.
  std::vector<int> mGroups;
  int mClips = 0;
};

/// Buffers of PDF blocks kept from one picture for the next: memory the
/// system hands out afresh for every picture costs more than compressing a
/// small picture's content, and the heap gives large blocks back at once.
class BlockBuffers {
public:
  /// A kept buffer, or a new one, with room for two blocks.
  static std::string take()
  {
    std::string buffer;
    {
      std::lock_guard lock(sMutex);
      if (!sKept.empty()) {
        buffer = std::move(sKept.back());
        sKept.pop_back();
      }
    }
    buffer.reserve(2 * kPdfBlock);
    return buffer;
  }
  /// Keeps the buffer for the next picture; no more than one picture's worth.
  static void give(std::string&& buffer)
  {
    buffer.clear();
    std::lock_guard lock(sMutex);
    if (sKept.size() < 3)
      sKept.push_back(std::move(buffer));
  }

private:
  static inline std::mutex sMutex;
  static inline std::vector<std::string> sKept;
};

/// PDF: one page whose content is written as it is drawn, in streams of a
/// block each, every one compressed whole on a thread of its own while the
/// next is drawn; the page lists them once they are all written. Pixels are
/// points, the page turned so that y runs down.
class PdfWriter : public VectorWriter {
public:
  PdfWriter(int width, int height, std::ostream& out)
      : VectorWriter(width, height, out, kPdfBlock),
        // The fastest level: the content is mostly digits, and time counts more here.
        mCompressor(libdeflate_alloc_compressor(1), libdeflate_free_compressor)
  {
    mText = BlockBuffers::take();
    mWaiting = BlockBuffers::take();
    mPacked = BlockBuffers::take();
    const std::string w = std::to_string(width), h = std::to_string(height);
    raw("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + w + " " + h + "] /Contents " +
           std::to_string(kContents) + " 0 R /Resources << >> >>");
    mOffsets.push_back(0); // the list of contents, written last
    mText += "1 0 0 -1 0 " + h + " cm\n1 1 1 rg\n0 0 " + w + " " + h + " re\nf\n1 j\n";
    mStates.emplace_back();
    try {
      mPacker = std::thread([this] { packBlocks(); });
    } catch (const std::system_error&) {
      // Without a thread to spare, blocks are packed as they come.
    }
  }
  ~PdfWriter() override
  {
    stopPacking();
    for (std::string* buffer : {&mText, &mWaiting, &mPacked})
      BlockBuffers::give(std::move(*buffer));
  }

  void moveTo(double x, double y) override { point("", x, y, " m\n"); }
  void lineTo(double x, double y) override { point("", x, y, " l\n"); }
  void closePath() override { mPath.append("h\n"); }
  void clip() override
  {
    mText += mPath.view();
    mText += "W n\n";
    endPath();
    flushIfFull();
  }
  void save() override
  {
    mText += "q\n";
    mStates.push_back(mStates.back());
  }
  void restore() override
  {
    if (mStates.size() < 2)
      return;
    mText += "Q\n";
    mStates.pop_back();
  }
  Kymo::ErrorStatus finish() override
  {
    while (mStates.size() > 1)
      restore();
    flush();
    stopPacking();
    if (!mCompressor)
      return Kymo::eOutOfMemory;
    std::string contents = "[";
    for (std::size_t number = kContents + 1; number <= mOffsets.size(); ++number)
      contents += std::to_string(number) + " 0 R ";
    mOffsets[kContents - 1] = mWritten;
    raw(std::to_string(kContents) + " 0 obj\n" + contents + "]\nendobj\n");
    const std::size_t xref = mWritten;
    std::string table =
        "xref\n0 " + std::to_string(mOffsets.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t offset : mOffsets) {
      char entry[24];
      std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
      table += entry;
    }
    table += "trailer\n<< /Size " + std::to_string(mOffsets.size() + 1) +
             " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    raw(table);
    return mOut ? Kymo::eOk : Kymo::eCantOpenFile;
  }

private:
  /// The state a stroke or fill last set, so that a like one sets nothing again.
  struct State {
    std::optional<KyGiRgb> stroke, fill;
    double width = -1.0;
    bool roundCap = false;
    std::vector<double> dashes;
  };

  void paint(const KyGiPen* pen) override
  {
    if (mPath.empty() || (!pen && !mFill))
      return;
    State& state = mStates.back();
    if (mFill && state.fill != mFill) {
      appendColor(*mFill);
      mText += " rg\n";
      state.fill = mFill;
    }
    if (pen)
      setPen(*pen, state);
    mText += mPath.view();
    mText += !pen ? "f*\n" : mFill ? "B*\n" : "S\n";
    flushIfFull();
  }
  void setPen(const KyGiPen& pen, State& state)
  {
    if (state.stroke != pen.color) {
      appendColor(pen.color);
      mText += " RG\n";
      state.stroke = pen.color;
    }
    if (state.width != pen.width) {
      appendNumber(mText, pen.width);
      mText += " w\n";
      state.width = pen.width;
    }
    if (state.roundCap != pen.roundCap) {
      mText += pen.roundCap ? "1 J\n" : "0 J\n";
      state.roundCap = pen.roundCap;
    }
    if (!std::ranges::equal(state.dashes, pen.dashes)) {
      mText += '[';
      for (double dash : pen.dashes) {
        appendNumber(mText, dash);
        mText += ' ';
      }
      mText += "] 0 d\n";
      state.dashes.assign(pen.dashes.begin(), pen.dashes.end());
    }
  }
  void appendColor(const KyGiRgb& color)
  {
    appendNumber(mText, color.red);
    mText += ' ';
    appendNumber(mText, color.green);
    mText += ' ';
    appendNumber(mText, color.blue);
  }
  /// Hands the block to the packer once it has packed the one before.
  void emit(std::string& text) override
  {
    if (!mPacker.joinable()) {
      pack(text);
      return;
    }
    std::unique_lock lock(mMutex);
    mChanged.wait(lock, [this] { return mWaiting.empty(); });
    std::swap(text, mWaiting);
    mChanged.notify_all();
  }
  /// The packer's loop: each block as it comes, until it is stopped.
  void packBlocks()
  {
    std::unique_lock lock(mMutex);
    for (;;) {
      mChanged.wait(lock, [this] { return !mWaiting.empty() || mStopping; });
      if (mWaiting.empty())
        return;
      lock.unlock();
      pack(mWaiting);
      lock.lock();
      mWaiting.clear();
      mChanged.notify_all();
    }
  }
  /// Lets the packer finish the block it has, then ends it.
  void stopPacking()
  {
    if (!mPacker.joinable())
      return;
    {
      std::lock_guard lock(mMutex);
      mStopping = true;
    }
    mChanged.notify_all();
    mPacker.join();
  }
  /// A block of content as a stream object of its own; blocks end between
  /// operators, so the streams read on as one.
  void pack(const std::string& text)
  {
    if (!mCompressor || text.empty())
      return;
    mPacked.resize(libdeflate_zlib_compress_bound(mCompressor.get(), text.size()));
    const std::size_t packed = libdeflate_zlib_compress(mCompressor.get(), text.data(), text.size(),
                                                        mPacked.data(), mPacked.size());
    object("<< /Length " + std::to_string(packed) + " /Filter /FlateDecode >>\nstream\n",
           std::string_view(mPacked.data(), packed), "\nendstream");
  }
  void raw(const std::string& text) { raw(text.data(), text.size()); }
  void raw(const char* data, std::size_t size)
  {
    mOut.write(data, std::streamsize(size));
    mWritten += size;
  }
  /// The next object, numbered in turn: its head, body and tail.
  void object(const std::string& head, std::string_view body = {}, std::string_view tail = {})
  {
    mOffsets.push_back(mWritten);
    raw(std::to_string(mOffsets.size()) + " 0 obj\n" + head);
    raw(body.data(), body.size());
    raw(tail.data(), tail.size());
    raw("\nendobj\n");
  }

  /// The object listing the page's content streams, which follow it in number.
  static constexpr std::size_t kContents = 4;
  std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> mCompressor;
  std::string mPacked;
  std::size_t mWritten = 0;
  /// Where each object starts, by its number less one.
  std::vector<std::size_t> mOffsets;
  std::vector<State> mStates;
  /// The block handed to the packer, empty once it is written; the packer
  /// alone writes to the stream from its start until it is stopped.
  std::string mWaiting;
  std::mutex mMutex;
  std::condition_variable mChanged;
  bool mStopping = false;
  std::thread mPacker;
};

/// Writes a chunk of a PNG file: its length, type, data and check.
void pngChunk(std::ostream& out, const char* type, const unsigned char* data, std::size_t size)
{
  auto bigEndian = [&out](std::uint32_t value) {
    const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    out.write(bytes, 4);
  };
  bigEndian(std::uint32_t(size));
  out.write(type, 4);
  out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  uLong check = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
  if (size) // zlib answers a fresh check for no data
    check = crc32(check, data, uInt(size));
  bigEndian(std::uint32_t(check));
}

/// The image as an 8-bit RGB PNG: rows unfiltered, packed at zlib's fastest
/// level as they are read. Cairo's own writer tries every filter on every
/// row and packs harder: several times slower for a file hardly smaller.
/// False when zlib fails.
bool writePng(cairo_surface_t* surface, std::ostream& out)
{
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  out.write("\x89PNG\r\n\x1a\n", 8);
  const auto w = std::uint32_t(width), h = std::uint32_t(height);
  const unsigned char header[13] = {std::uint8_t(w >> 24),
                                    std::uint8_t(w >> 16),
                                    std::uint8_t(w >> 8),
                                    std::uint8_t(w),
                                    std::uint8_t(h >> 24),
                                    std::uint8_t(h >> 16),
                                    std::uint8_t(h >> 8),
                                    std::uint8_t(h),
                                    8,
                                    2,
                                    0,
                                    0,
                                    0}; // 8 bits a channel, RGB, deflated, no interlacing
  pngChunk(out, "IHDR", header, sizeof header);
  z_stream stream{};
  if (deflateInit(&stream, Z_BEST_SPEED) != Z_OK)
    return false;
  std::vector<unsigned char> row(std::size_t(width) * 3 + 1), packed(1 << 16);
  int status = Z_OK;
  for (int y = 0; y < height && (status == Z_OK || status == Z_BUF_ERROR); ++y) {
    row[0] = 0; // the row's filter: none
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
    for (int x = 0; x < width; ++x) {
      row[1 + 3 * x] = std::uint8_t(pixels[x] >> 16);
      row[2 + 3 * x] = std::uint8_t(pixels[x] >> 8);
      row[3 + 3 * x] = std::uint8_t(pixels[x]);
    }
    stream.next_in = row.data();
    stream.avail_in = uInt(row.size());
    const int flush = y + 1 == height ? Z_FINISH : Z_NO_FLUSH;
    do {
      stream.next_out = packed.data();
      stream.avail_out = uInt(packed.size());
      status = deflate(&stream, flush);
      if (const std::size_t size = packed.size() - stream.avail_out)
        pngChunk(out, "IDAT", packed.data(), size);
    } while (status == Z_OK && (stream.avail_out == 0 || flush == Z_FINISH));
  }
  deflateEnd(&stream);
  pngChunk(out, "IEND", nullptr, 0);
  return status == Z_STREAM_END;
}

/// PNG: cairo paints an image, written whole at the end.
class PngWriter : public KyGiPictureWriter {
public:
  PngWriter(cairo_surface_t* surface, std::ostream& out)
      : mSurface(surface, cairo_surface_destroy), mCairo(cairo_create(surface), cairo_destroy),
        mOut(out)
  {
    cairo_set_source_rgb(cr(), 1, 1, 1);
    cairo_paint(cr());
    cairo_set_line_join(cr(), CAIRO_LINE_JOIN_ROUND);
  }

  void moveTo(double x, double y) override { cairo_move_to(cr(), x, y); }
  void lineTo(double x, double y) override { cairo_line_to(cr(), x, y); }
  void closePath() override { cairo_close_path(cr()); }
  void fill(const KyGiRgb& color) override
  {
    cairo_set_source_rgb(cr(), color.red, color.green, color.blue);
    cairo_set_fill_rule(cr(), CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill_preserve(cr());
    mPen.reset();
  }
  /// Runs of strokes mostly share their pen: cairo is told only what changes.
  void stroke(const KyGiPen& pen) override
  {
    if (!mPen || !(mPen->color == pen.color))
      cairo_set_source_rgb(cr(), pen.color.red, pen.color.green, pen.color.blue);
    if (!mPen || mPen->roundCap != pen.roundCap)
      cairo_set_line_cap(cr(), pen.roundCap ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    if (!mPen || !std::ranges::equal(mDashes, pen.dashes)) {
      cairo_set_dash(cr(), pen.dashes.data(), int(pen.dashes.size()), 0.0);
      mDashes.assign(pen.dashes.begin(), pen.dashes.end());
    }
    if (!mPen || mPen->width != pen.width)
      cairo_set_line_width(cr(), pen.width);
    mPen = pen;
    cairo_stroke(cr());
  }
  void clear() override { cairo_new_path(cr()); }
  void clip() override { cairo_clip(cr()); }
  void save() override { cairo_save(cr()); }
  void restore() override
  {
    cairo_restore(cr());
    mPen.reset(); // the pen saved comes back
  }
  Kymo::ErrorStatus finish() override
  {
    mCairo.reset();
    cairo_surface_flush(mSurface.get());
    const bool packed = writePng(mSurface.get(), mOut);
    if (!mOut)
      return Kymo::eCantOpenFile;
    return packed ? Kymo::eOk : Kymo::eOutOfMemory;
  }

private:
  cairo_t* cr() const { return mCairo.get(); }

  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> mSurface;
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> mCairo;
  std::ostream& mOut;
  /// What cairo strokes with now (its dashes in `mDashes`); none after a fill or restore.
  std::optional<KyGiPen> mPen;
  std::vector<double> mDashes;
};

} // namespace

std::unique_ptr<KyGiPictureWriter> KyGiPictureWriter::create(Format format, int width, int height,
                                                             std::ostream& out)
{
  switch (format) {
  case Format::kSvg:
    return std::make_unique<SvgWriter>(width, height, out);
  case Format::kPdf:
    return std::make_unique<PdfWriter>(width, height, out);
  case Format::kPng:
    break;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  return std::make_unique<PngWriter>(surface, out);
}
