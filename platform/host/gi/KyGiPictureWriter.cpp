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
#include <deque>
#include <functional>
#include <libdeflate.h>
#include <limits>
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
    if (sKept.size() < kKept)
      sKept.push_back(std::move(buffer));
  }

  /// A picture's worth: the block being drawn, one waiting, one being packed
  /// by each of two packers, and the bytes each packed.
  static constexpr std::size_t kKept = 6;

private:
  static inline std::mutex sMutex;
  static inline std::vector<std::string> sKept;
};

/// PDF: one page whose content is written as it is drawn, in streams of a
/// block each, every one compressed whole on one of two threads while the
/// next is drawn (packing takes about as long as drawing) and written in
/// turn; the page lists them once they are all written. Pixels are points,
/// the page turned so that y runs down.
class PdfWriter : public VectorWriter {
public:
  PdfWriter(int width, int height, std::ostream& out) : VectorWriter(width, height, out, kPdfBlock)
  {
    mText = BlockBuffers::take();
    for (Packer& packer : mPackers)
      packer.packed = BlockBuffers::take();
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
      for (Packer& packer : mPackers) {
        packer.thread = std::thread([this, &packer] { packBlocks(packer); });
        ++mThreads;
      }
    } catch (const std::system_error&) {
      // Without threads to spare, blocks are packed by fewer, or as they come.
    }
  }
  ~PdfWriter() override
  {
    stopPacking();
    BlockBuffers::give(std::move(mText));
    for (std::string& spare : mSpare)
      BlockBuffers::give(std::move(spare));
    for (Packer& packer : mPackers)
      BlockBuffers::give(std::move(packer.packed));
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
    for (const Packer& packer : mPackers)
      if (!packer.compressor)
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

  /// A packer of blocks: its compressor, at the fastest level (the content is
  /// mostly digits, and time counts more here), the bytes it packed last, and
  /// its thread.
  struct Packer {
    std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> compressor{
        libdeflate_alloc_compressor(1), libdeflate_free_compressor};
    std::string packed;
    std::thread thread;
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
  /// Hands the block on to be packed once a packer has taken the one before,
  /// and takes a spent buffer for the next.
  void emit(std::string& text) override
  {
    if (mThreads == 0) {
      write(pack(mPackers[0], text), mPackers[0]);
      return;
    }
    std::unique_lock lock(mMutex);
    mChanged.wait(lock, [this] { return mQueue.empty(); });
    mQueue.emplace_back(mBlocks++, std::move(text));
    if (!mSpare.empty()) {
      text = std::move(mSpare.back());
      mSpare.pop_back();
    } else {
      text = BlockBuffers::take();
    }
    mChanged.notify_all();
  }
  /// A packer's loop: the next block waiting, packed and then written in its
  /// turn, until it is stopped.
  void packBlocks(Packer& packer)
  {
    std::unique_lock lock(mMutex);
    for (;;) {
      mChanged.wait(lock, [this] { return !mQueue.empty() || mStopping; });
      if (mQueue.empty())
        return;
      auto [number, block] = std::move(mQueue.front());
      mQueue.pop_front();
      mChanged.notify_all();
      lock.unlock();
      const std::size_t size = pack(packer, block);
      lock.lock();
      mChanged.wait(lock, [this, number = number] { return mBlocksWritten == number; });
      write(size, packer);
      ++mBlocksWritten;
      block.clear();
      mSpare.push_back(std::move(block));
      mChanged.notify_all();
    }
  }
  /// Lets the packers finish the blocks they have, then ends them.
  void stopPacking()
  {
    {
      std::lock_guard lock(mMutex);
      mStopping = true;
    }
    mChanged.notify_all();
    for (Packer& packer : mPackers)
      if (packer.thread.joinable())
        packer.thread.join();
  }
  /// Packs a block of content into the packer's bytes; answers their size.
  static std::size_t pack(Packer& packer, const std::string& text)
  {
    if (!packer.compressor || text.empty())
      return 0;
    packer.packed.resize(libdeflate_zlib_compress_bound(packer.compressor.get(), text.size()));
    return libdeflate_zlib_compress(packer.compressor.get(), text.data(), text.size(),
                                    packer.packed.data(), packer.packed.size());
  }
  /// The packer's bytes as a stream object of their own; blocks end between
  /// operators, so the streams read on as one.
  void write(std::size_t size, const Packer& packer)
  {
    if (size == 0)
      return;
    object("<< /Length " + std::to_string(size) + " /Filter /FlateDecode >>\nstream\n",
           std::string_view(packer.packed.data(), size), "\nendstream");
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
  std::size_t mWritten = 0;
  /// Where each object starts, by its number less one.
  std::vector<std::size_t> mOffsets;
  std::vector<State> mStates;
  std::array<Packer, 2> mPackers;
  std::size_t mThreads = 0;
  /// Blocks handed on and not yet taken by a packer, numbered in turn; the
  /// packers alone write to the stream from their start until they are stopped.
  std::deque<std::pair<std::size_t, std::string>> mQueue;
  std::size_t mBlocks = 0, mBlocksWritten = 0;
  /// Buffers of blocks written, for the blocks to come.
  std::vector<std::string> mSpare;
  std::mutex mMutex;
  std::condition_variable mChanged;
  bool mStopping = false;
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

/// The picture as an 8-bit RGB PNG, its rows (pixels as cairo keeps them)
/// taken from `rowAt`: rows unfiltered, packed at zlib's fastest level as
/// they are read. Cairo's own writer tries every filter on every row and
/// packs harder: several times slower for a file hardly smaller. False when
/// zlib fails.
bool writePng(int width, int height, const std::function<const std::uint32_t*(int)>& rowAt,
              std::ostream& out)
{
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
    const std::uint32_t* pixels = rowAt(y);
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

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

/// What a PNG's paint is recorded as for the threads that draw it: each
/// operation's word, then its numbers. All are doubles, so every thread hands
/// cairo exactly the values it was given.
enum class PngOp {
  kMove,  // x, y
  kLines, // count, then x, y of each
  kClose,
  kFill,   // red, green, blue
  kStroke, // with the pen last set
  kClear,
  kClip,
  kSave,
  kRestore,
  kPen,  // red, green, blue, width, round cap, count of dashes, the dashes
  kPath, // the painters that draw it as bits, count of the words that follow after
         // the tiles it paints: left, top, right, bottom
};

constexpr double word(PngOp op)
{
  return double(op);
}

/// A pen that holds its dashes.
struct HeldPen {
  KyGiRgb color;
  double width = 1.0;
  bool roundCap = false;
  std::vector<double> dashes;

  bool operator==(const KyGiPen& pen) const
  {
    return color == pen.color && width == pen.width && roundCap == pen.roundCap &&
           std::ranges::equal(dashes, pen.dashes);
  }
};

/// Which painter owns each square tile of the picture. Along a row of tiles
/// the painters take turns, so a strip across the picture is shared out
/// evenly; each row starts its turns at a hashed place, so a column or a
/// corner is shared out about evenly too. A tile is large beside most
/// paths, so few paths are drawn by two painters.
class PngTiles {
public:
  static constexpr int kSide = 48;

  PngTiles(int width, int height, unsigned painters)
      : mColumns((width + kSide - 1) / kSide), mRows((height + kSide - 1) / kSide),
        mPainters(painters)
  {
  }
  std::uint32_t all() const { return std::uint32_t((std::uint64_t(1) << mPainters) - 1); }
  /// The index of the painter that owns the tile.
  unsigned owner(int column, int row) const
  {
    std::uint32_t start = std::uint32_t(row) * 0x9E3779B1u;
    start ^= start >> 15;
    start *= 0x2C1B3C6Du;
    start ^= start >> 12;
    return (start + std::uint32_t(column)) % mPainters;
  }
  /// Tiles from `left` to `right` and `top` to `bottom`; none while left > right.
  struct Box {
    int left = 0, top = 0, right = -1, bottom = -1;
  };
  Box every() const { return {0, 0, mColumns - 1, mRows - 1}; }
  /// The tiles a box in pixels touches.
  Box boxOf(double minX, double minY, double maxX, double maxY) const
  {
    const Box box{std::max(0, int(std::floor(minX / kSide))),
                  std::max(0, int(std::floor(minY / kSide))),
                  std::min(mColumns - 1, int(std::floor(maxX / kSide))),
                  std::min(mRows - 1, int(std::floor(maxY / kSide)))};
    return box.left > box.right || box.top > box.bottom ? Box{} : box;
  }
  /// The painters owning a tile of the box, as bits; all when it spans many tiles.
  std::uint32_t owners(const Box& box) const
  {
    if (box.left > box.right)
      return 0;
    if ((box.right - box.left + 1) * (box.bottom - box.top + 1) > 2 * int(mPainters))
      return all();
    std::uint32_t bits = 0;
    for (int row = box.top; row <= box.bottom; ++row)
      for (int column = box.left; column <= box.right; ++column)
        bits |= std::uint32_t(1) << owner(column, row);
    return bits;
  }
  int columns() const { return mColumns; }
  int rows() const { return mRows; }

private:
  int mColumns, mRows;
  unsigned mPainters;
};

/// One painter's cairo, on an image of the whole picture: cairo clips and
/// culls a path by the image's bounds, so only on an image as large as the
/// picture does each path come out as it would on the picture's own. The
/// painter draws the paths that touch its tiles and keeps only those tiles.
/// A tile turns white just before it is first painted: memory the system
/// hands out costs more the first time it is written than painting does,
/// and most pictures leave much of the page empty.
class PngPainter {
public:
  PngPainter(SurfacePtr surface, unsigned index, const PngTiles& tiles)
      : mSurface(std::move(surface)), mCairo(cairo_create(mSurface.get()), cairo_destroy),
        mIndex(index), mTiles(tiles), mWhite(std::size_t(tiles.columns() * tiles.rows()), false)
  {
    cairo_set_line_join(cr(), CAIRO_LINE_JOIN_ROUND);
  }

  /// Plays recorded words to cairo, passing over paths this painter doesn't draw.
  void paint(std::span<const double> words)
  {
    for (std::size_t at = 0; at < words.size();)
      at = step(words, at);
  }
  /// Ends the painting, so the image can be read.
  void finish()
  {
    mCairo.reset();
    cairo_surface_flush(mSurface.get());
  }
  /// The row of the image; its tiles that were never painted hold nothing.
  const std::uint32_t* row(int y) const
  {
    return reinterpret_cast<const std::uint32_t*>(
        cairo_image_surface_get_data(mSurface.get()) +
        std::ptrdiff_t(y) * cairo_image_surface_get_stride(mSurface.get()));
  }
  bool painted(int column, int row) const
  {
    return mWhite[std::size_t(row * mTiles.columns() + column)];
  }

private:
  cairo_t* cr() const { return mCairo.get(); }
  /// Plays the operation at `at`; answers where the next one starts.
  std::size_t step(std::span<const double> words, std::size_t at)
  {
    const auto op = PngOp(int(words[at++]));
    switch (op) {
    case PngOp::kPath: {
      const auto painters = std::uint32_t(words[at]);
      const auto length = std::size_t(words[at + 1]);
      if (!(painters >> mIndex & 1))
        return at + 6 + length;
      whiten({int(words[at + 2]), int(words[at + 3]), int(words[at + 4]), int(words[at + 5])});
      return at + 6;
    }
    case PngOp::kMove:
      cairo_move_to(cr(), words[at], words[at + 1]);
      return at + 2;
    case PngOp::kLines: {
      const auto count = std::size_t(words[at++]);
      for (std::size_t i = 0; i < count; ++i, at += 2)
        cairo_line_to(cr(), words[at], words[at + 1]);
      return at;
    }
    case PngOp::kClose:
      cairo_close_path(cr());
      return at;
    case PngOp::kFill:
      cairo_set_source_rgb(cr(), words[at], words[at + 1], words[at + 2]);
      cairo_set_fill_rule(cr(), CAIRO_FILL_RULE_EVEN_ODD);
      cairo_fill_preserve(cr());
      mSet.reset();
      return at + 3;
    case PngOp::kStroke:
      stroke();
      return at;
    case PngOp::kClear:
      cairo_new_path(cr());
      return at;
    case PngOp::kClip:
      cairo_clip(cr());
      return at;
    case PngOp::kSave:
      cairo_save(cr());
      return at;
    case PngOp::kRestore:
      cairo_restore(cr());
      mSet.reset(); // the pen saved comes back
      return at;
    case PngOp::kPen:
      return takePen(words, at);
    }
    return words.size(); // not a word this writer records
  }

  /// Turns white the painter's own tiles of the box that are not yet.
  void whiten(const PngTiles::Box& box)
  {
    for (int down = box.top; down <= box.bottom; ++down)
      for (int across = box.left; across <= box.right; ++across) {
        const std::size_t tile = std::size_t(down * mTiles.columns() + across);
        if (mWhite[tile] || mTiles.owner(across, down) != mIndex)
          continue;
        mWhite[tile] = true;
        const int x = across * PngTiles::kSide, y = down * PngTiles::kSide;
        const int width =
            std::min(PngTiles::kSide, cairo_image_surface_get_width(mSurface.get()) - x);
        const int height =
            std::min(PngTiles::kSide, cairo_image_surface_get_height(mSurface.get()) - y);
        cairo_surface_flush(mSurface.get());
        for (int line = y; line < y + height; ++line)
          std::fill_n(const_cast<std::uint32_t*>(row(line)) + x, width, 0xFFFFFFFFu);
        cairo_surface_mark_dirty_rectangle(mSurface.get(), x, y, width, height);
      }
  }

  std::size_t takePen(std::span<const double> words, std::size_t at)
  {
    mPen.color = {words[at], words[at + 1], words[at + 2]};
    mPen.width = words[at + 3];
    mPen.roundCap = words[at + 4] != 0.0;
    const auto count = std::size_t(words[at + 5]);
    mPen.dashes.assign(words.begin() + std::ptrdiff_t(at + 6),
                       words.begin() + std::ptrdiff_t(at + 6 + count));
    return at + 6 + count;
  }

  /// Runs of strokes mostly share their pen: cairo is told only what changes.
  void stroke()
  {
    if (!mSet || !(mSet->color == mPen.color))
      cairo_set_source_rgb(cr(), mPen.color.red, mPen.color.green, mPen.color.blue);
    if (!mSet || mSet->roundCap != mPen.roundCap)
      cairo_set_line_cap(cr(), mPen.roundCap ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    if (!mSet || mSet->dashes != mPen.dashes)
      cairo_set_dash(cr(), mPen.dashes.data(), int(mPen.dashes.size()), 0.0);
    if (!mSet || mSet->width != mPen.width)
      cairo_set_line_width(cr(), mPen.width);
    mSet = mPen;
    cairo_stroke(cr());
  }

  SurfacePtr mSurface;
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> mCairo;
  unsigned mIndex;
  const PngTiles& mTiles;
  /// For each tile, whether this painter has turned it white.
  std::vector<bool> mWhite;
  /// The pen the next stroke is drawn with.
  HeldPen mPen;
  /// What cairo strokes with now; none after a fill or restore.
  std::optional<HeldPen> mSet;
};

/// Chunks of recorded words on their way from the drawing thread to the
/// painters. Any thread plays any painter's next chunk while no other plays
/// that painter: the painters' own threads, and the drawing thread whenever
/// it would otherwise wait, so no thread idles while there is paint to play
/// and a small picture needs no thread to wake. A chunk is kept until every
/// painter has played it, then its buffer is filled again.
class PaintQueue {
public:
  /// A queue for `count` painters, made once they are in `painters`.
  PaintQueue(std::vector<std::unique_ptr<PngPainter>>& painters, std::size_t count)
      : mPainters(painters), mNext(count, 0), mBusy(count, false)
  {
  }

  /// Queues the chunk and hands back an empty buffer in its place; while a
  /// few chunks wait, plays them first.
  void push(std::vector<double>& chunk)
  {
    std::unique_lock lock(mMutex);
    while (mChunks.size() >= kKept)
      if (!playOne(lock, 0))
        mChanged.wait(lock);
    mChunks.push_back(std::move(chunk));
    chunk.clear();
    if (!mSpare.empty()) {
      chunk = std::move(mSpare.back());
      mSpare.pop_back();
    }
    mChanged.notify_all();
  }
  /// A painter thread's work, preferring its own painter, until the queue
  /// is closed and every chunk played.
  void work(std::size_t preferred)
  {
    std::unique_lock lock(mMutex);
    while (!(mClosed && mChunks.empty()))
      if (!playOne(lock, preferred))
        mChanged.wait(lock);
  }
  /// Ends the queue and plays what is left, with the painters' threads.
  void finish()
  {
    std::unique_lock lock(mMutex);
    mClosed = true;
    mChanged.notify_all();
    while (!mChunks.empty())
      if (!playOne(lock, 0))
        mChanged.wait(lock);
  }

private:
  /// Chunks queued at once: enough to keep the painters busy, little memory.
  static constexpr std::size_t kKept = 8;

  /// Plays the next chunk of a painter that is free and behind, looking
  /// first at `preferred`; false when there is none.
  bool playOne(std::unique_lock<std::mutex>& lock, std::size_t preferred)
  {
    const std::size_t count = mNext.size();
    for (std::size_t k = 0; k < count; ++k) {
      const std::size_t painter = (preferred + k) % count;
      if (mBusy[painter] || mNext[painter] == mFirst + mChunks.size())
        continue;
      mBusy[painter] = true;
      const std::vector<double>& chunk = mChunks[mNext[painter] - mFirst];
      lock.unlock();
      mPainters[painter]->paint(chunk);
      lock.lock();
      mBusy[painter] = false;
      ++mNext[painter];
      recycle();
      mChanged.notify_all();
      return true;
    }
    return false;
  }
  /// Takes back the chunks every painter has played.
  void recycle()
  {
    for (const std::size_t played = std::ranges::min(mNext); mFirst < played; ++mFirst) {
      mSpare.push_back(std::move(mChunks.front()));
      mSpare.back().clear();
      mChunks.pop_front();
    }
  }

  std::vector<std::unique_ptr<PngPainter>>& mPainters;
  std::mutex mMutex;
  std::condition_variable mChanged;
  /// Queued chunks, the first numbered `mFirst`; a deque keeps each in place
  /// while it is played.
  std::deque<std::vector<double>> mChunks;
  std::size_t mFirst = 0;
  /// For each painter, the number of the chunk it plays next, and whether
  /// a thread plays it now.
  std::vector<std::size_t> mNext;
  std::vector<bool> mBusy;
  std::vector<std::vector<double>> mSpare;
  bool mClosed = false;
};

/// PNG: the paint is recorded in chunks and played to cairo on threads of
/// its own while the drawing goes on, by one painter, or for a picture of
/// many paths by several, each keeping its own tiles; the rows are then
/// gathered from the tiles and packed. Every pixel comes out as one cairo
/// drawing the whole picture on one image would paint it.
class PngWriter : public KyGiPictureWriter {
public:
  PngWriter(std::vector<SurfacePtr>&& images, int width, int height, std::ostream& out)
      : mTiles(width, height, unsigned(images.size())), mOut(out), mQueue(mPainters, images.size()),
        mWidth(width), mHeight(height)
  {
    for (std::size_t i = 0; i < images.size(); ++i)
      mPainters.push_back(std::make_unique<PngPainter>(std::move(images[i]), unsigned(i), mTiles));
    mChunk.reserve(kChunk + kChunk / 4);
    try {
      for (std::size_t i = 0; i < mPainters.size(); ++i)
        mThreads.emplace_back([this, i] { mQueue.work(i); });
    } catch (const std::system_error&) {
      // Fewer threads, or none: the drawing thread plays what they leave.
    }
  }
  ~PngWriter() override { stopPainting(); }

  void moveTo(double x, double y) override
  {
    mLines = kNone;
    mPath.insert(mPath.end(), {word(PngOp::kMove), x, y});
    widen(x, y);
  }
  void lineTo(double x, double y) override
  {
    if (mLines == kNone) {
      mLines = mPath.size();
      mPath.insert(mPath.end(), {word(PngOp::kLines), 0.0});
    }
    mPath[mLines + 1] += 1.0;
    mPath.insert(mPath.end(), {x, y});
    widen(x, y);
  }
  void closePath() override { record(PngOp::kClose); }
  void fill(const KyGiRgb& color) override
  {
    record(PngOp::kFill);
    mPath.insert(mPath.end(), {color.red, color.green, color.blue});
    mFilled = true;
  }
  void stroke(const KyGiPen& pen) override
  {
    if (mPath.empty())
      return;
    if (!(mPen == pen)) {
      mChunk.insert(mChunk.end(),
                    {word(PngOp::kPen), pen.color.red, pen.color.green, pen.color.blue, pen.width,
                     pen.roundCap ? 1.0 : 0.0, double(pen.dashes.size())});
      mChunk.insert(mChunk.end(), pen.dashes.begin(), pen.dashes.end());
      mPen = {pen.color, pen.width, pen.roundCap, {pen.dashes.begin(), pen.dashes.end()}};
      mPenFaulty = !plain(pen);
    }
    // A pen cairo refuses stops all its drawing: every painter must meet it.
    mEverywhere = mEverywhere || mPenFaulty;
    // Round joins and caps reach half the width beyond the path, no more.
    mReach = pen.width / 2;
    endPath(PngOp::kStroke);
  }
  /// A path that was not filled leaves nothing to clear.
  void clear() override
  {
    if (mFilled || mEverywhere)
      endPath(PngOp::kClear);
    else
      dropPath();
  }
  void clip() override
  {
    mEverywhere = true;
    endPath(PngOp::kClip);
  }
  void save() override { state(PngOp::kSave); }
  void restore() override { state(PngOp::kRestore); }
  Kymo::ErrorStatus finish() override
  {
    dropPath();
    if (!mChunk.empty())
      mQueue.push(mChunk);
    stopPainting();
    for (const auto& painter : mPainters)
      painter->finish();
    std::vector<std::uint32_t> row(static_cast<std::size_t>(mWidth));
    const bool packed = writePng(
        mWidth, mHeight, [&](int y) { return gatherRow(y, row.data()); }, mOut);
    if (!mOut)
      return Kymo::eCantOpenFile;
    return packed ? Kymo::eOk : Kymo::eOutOfMemory;
  }

private:
  static constexpr std::size_t kNone = std::size_t(-1);
  /// Words to a chunk: small, so the painters start soon and little is held.
  static constexpr std::size_t kChunk = 1 << 12;
  /// How far paint may spread beyond a path's outline: antialiasing paints
  /// only the pixels the outline covers part of, and cairo moves points by
  /// less than a hundredth of a pixel; a pixel more to spare.
  static constexpr double kBlur = 1.0;
  /// Beyond this many pixels from the page cairo's fixed-point numbers wrap
  /// around, so a path there may paint anywhere.
  static constexpr double kFar = 1 << 22;

  /// A pen cairo takes: a width and dashes neither negative nor NaN, not all dashes nought.
  static bool plain(const KyGiPen& pen)
  {
    const auto fine = [](double length) { return length >= 0.0 && length < kFar; };
    return fine(pen.width) && std::ranges::all_of(pen.dashes, fine) &&
           (pen.dashes.empty() ||
            std::ranges::any_of(pen.dashes, [](double d) { return d > 0.0; }));
  }
  void record(PngOp op)
  {
    mLines = kNone;
    mPath.push_back(word(op));
  }
  /// Saving or restoring between paths is played by every painter; within
  /// a path, it makes the path one that every painter plays.
  void state(PngOp op)
  {
    if (mPath.empty()) {
      mChunk.push_back(word(op));
      return;
    }
    mEverywhere = true;
    record(op);
  }
  void widen(double x, double y)
  {
    if (!(std::fabs(x) < kFar && std::fabs(y) < kFar))
      mEverywhere = true; // also for a NaN
    mMinX = std::min(mMinX, x);
    mMinY = std::min(mMinY, y);
    mMaxX = std::max(mMaxX, x);
    mMaxY = std::max(mMaxY, y);
  }
  /// Hands the path, with the operation that ends it, to the painters that
  /// own a tile it may paint; a path that paints nowhere on the page is dropped.
  void endPath(PngOp op)
  {
    const PngTiles::Box box = tilesOfPath();
    if (const std::uint32_t painters = mEverywhere ? mTiles.all() : mTiles.owners(box)) {
      mPath.push_back(word(op));
      // A clip paints nothing: no tile needs to turn white for it.
      const PngTiles::Box painted = op == PngOp::kClip ? PngTiles::Box{} : box;
      mChunk.insert(mChunk.end(), {word(PngOp::kPath), double(painters), double(mPath.size()),
                                   double(painted.left), double(painted.top), double(painted.right),
                                   double(painted.bottom)});
      mChunk.insert(mChunk.end(), mPath.begin(), mPath.end());
    }
    dropPath();
    if (mChunk.size() >= kChunk)
      mQueue.push(mChunk);
  }
  /// The tiles the path may paint: every one when it can't be placed.
  PngTiles::Box tilesOfPath()
  {
    if (!(mReach < kFar))
      mEverywhere = true;
    if (mEverywhere)
      return mTiles.every();
    const double reach = mReach + kBlur;
    return mTiles.boxOf(mMinX - reach, mMinY - reach, mMaxX + reach, mMaxY + reach);
  }
  void dropPath()
  {
    mPath.clear();
    mLines = kNone;
    mReach = 0.0;
    mFilled = false;
    mEverywhere = false;
    mMinX = mMinY = std::numeric_limits<double>::infinity();
    mMaxX = mMaxY = -std::numeric_limits<double>::infinity();
  }
  /// Plays every chunk queued, then lets the threads go.
  void stopPainting()
  {
    mQueue.finish();
    for (std::thread& thread : mThreads)
      thread.join();
    mThreads.clear();
  }
  /// The picture's row: each tile's part from the painter that owns it,
  /// white where nothing was painted.
  const std::uint32_t* gatherRow(int y, std::uint32_t* row) const
  {
    const int down = y / PngTiles::kSide;
    for (int across = 0; across < mTiles.columns(); ++across) {
      const unsigned owner = mTiles.owner(across, down);
      const int x = across * PngTiles::kSide, width = std::min(PngTiles::kSide, mWidth - x);
      if (mPainters[owner]->painted(across, down))
        std::copy_n(mPainters[owner]->row(y) + x, width, row + x);
      else
        std::fill_n(row + x, width, 0xFFFFFFFFu);
    }
    return row;
  }

  PngTiles mTiles;
  std::vector<std::unique_ptr<PngPainter>> mPainters;
  std::ostream& mOut;
  PaintQueue mQueue;
  int mWidth, mHeight;
  std::vector<std::thread> mThreads;
  /// Words recorded for the painters, handed on once the chunk is full.
  std::vector<double> mChunk;
  /// The path being built, its box, how far beyond it its outline reaches,
  /// whether it was filled; everywhere when it can't be placed.
  std::vector<double> mPath;
  std::size_t mLines = kNone;
  double mMinX = std::numeric_limits<double>::infinity();
  double mMinY = std::numeric_limits<double>::infinity();
  double mMaxX = -std::numeric_limits<double>::infinity();
  double mMaxY = -std::numeric_limits<double>::infinity();
  double mReach = 0.0;
  bool mFilled = false;
  bool mEverywhere = false;
  /// The pen last recorded.
  HeldPen mPen{{}, -1.0, false, {}};
  bool mPenFaulty = false;
};

/// Images for a PNG's painters: one, and more for a picture of many paths
/// on a machine with cores to spare. Each more is as large as the picture,
/// so there are no more of them than the drawing's own memory easily
/// outweighs: a drawing holds far more than `kBytesPerPath` for each path it
/// draws. Empty when cairo can't make the first.
std::vector<SurfacePtr> pngImages(int width, int height, std::size_t paths)
{
  constexpr std::size_t kMost = 4, kBytesPerPath = 64;
  const std::size_t imageBytes =
      std::size_t(cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width)) * std::size_t(height);
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t count =
      std::min({kMost, cores, 1 + paths * kBytesPerPath / std::max<std::size_t>(imageBytes, 1)});
  std::vector<SurfacePtr> images;
  for (std::size_t i = 0; i < count; ++i) {
    SurfacePtr image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height),
                     cairo_surface_destroy);
    if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS)
      break;
    images.push_back(std::move(image));
  }
  return images;
}

} // namespace

std::unique_ptr<KyGiPictureWriter> KyGiPictureWriter::create(Format format, int width, int height,
                                                             std::ostream& out, std::size_t paths)
{
  switch (format) {
  case Format::kSvg:
    return std::make_unique<SvgWriter>(width, height, out);
  case Format::kPdf:
    return std::make_unique<PdfWriter>(width, height, out);
  case Format::kPng:
    break;
  }
  auto images = pngImages(width, height, paths);
  if (images.empty())
    return nullptr;
  return std::make_unique<PngWriter>(std::move(images), width, height, out);
}

Kymo::ErrorStatus kygiWritePngImage(int width, int height,
                                    const std::function<const std::uint32_t*(int)>& rowAt,
                                    std::ostream& out)
{
  if (!writePng(width, height, rowAt, out))
    return Kymo::eOutOfMemory;
  return out ? Kymo::eOk : Kymo::eCantOpenFile;
}
