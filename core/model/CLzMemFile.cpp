// CLzMemFile.cpp - LZW with a hashed 4096-entry code table. Codes are table
// positions, so the table's layout (hash, probing) fixes the byte format.
#include "CLzMemFile.h"

#include <optional>

namespace {

// Stands for no prefix, nothing found and no pending half byte. It can't be mistaken for a code,
// as codes end at 4095.
constexpr std::uint16_t kNone = 0xFFFF;
// The size is tied to the 12-bit codes and to the 0xFFF masks below.
constexpr int kTableSize = 4096;
constexpr int kFreeEntries = 3840; // table size less the 256 single bytes

// One string of the table: the string of the prefix code followed by the suffix byte. The next
// field links entries that collide, and 0 ends the chain.
struct Entry {
  bool used = false;
  std::uint16_t next = 0;
  std::uint16_t prefix = 0;
  std::uint8_t suffix = 0;
};

// Entries are never moved or removed, so a code stays valid for the life of the table. Writer and
// reader must add the same strings in the same order, or their codes drift apart.
class CodeTable {
public:
  CodeTable()
  {
    // The order of the bytes counts: when two collide, the one added later is moved elsewhere.
    for (int byte = 0; byte < 256; ++byte)
      add(kNone, static_cast<std::uint8_t>(byte));
  }

  const Entry& operator[](std::uint16_t code) const { return mEntries[code]; }

  std::uint16_t find(std::uint16_t prefix, std::uint8_t byte) const
  {
    // A chain may pass through entries placed there by probing from another hash, so prefix and
    // suffix are both compared at each step.
    for (std::uint16_t p = hash(prefix, byte);; p = mEntries[p].next) {
      if (mEntries[p].used && mEntries[p].prefix == prefix && mEntries[p].suffix == byte)
        return p;
      if (mEntries[p].next == 0)
        return kNone;
    }
  }

  /// The position that add(prefix, byte) would fill.
  std::uint16_t slotFor(std::uint16_t prefix, std::uint8_t byte) const
  {
    std::uint16_t p = hash(prefix, byte);
    if (!mEntries[p].used)
      return p;
    while (mEntries[p].next != 0)
      p = mEntries[p].next;
    // The search for room starts 101 places past the chain's tail and wraps round: from 4000 it
    // starts at 5. It ends only at an unused entry, so callers must make sure that one is left.
    std::uint16_t probe = (p + 101) & 0xFFF;
    while (mEntries[probe].used)
      probe = (probe + 1) & 0xFFF;
    return probe;
  }

  std::uint16_t add(std::uint16_t prefix, std::uint8_t byte)
  {
    const std::uint16_t p = hash(prefix, byte);
    const std::uint16_t slot = slotFor(prefix, byte);
    // An entry placed away from its hash position is linked to the tail of the chain; find would
    // not reach it otherwise.
    if (slot != p) {
      std::uint16_t last = p;
      while (mEntries[last].next != 0)
        last = mEntries[last].next;
      mEntries[last].next = slot;
    }
    mEntries[slot] = Entry{true, 0, prefix, byte};
    return slot;
  }

private:
  static std::uint16_t hash(std::uint16_t prefix, std::uint8_t byte)
  {
    // For single bytes the square overflows 32 bits, and the wrapped value is part of the format.
    // Prefix 0xFFFF with byte 0x41 gives h = 0x10840 and position 64.
    const std::uint32_t h = ((byte & 0xFFu) + (prefix & 0xFFFFFFu)) | 0x800u;
    return static_cast<std::uint16_t>((h * h >> 6) & 0xFFF);
  }

  std::array<Entry, kTableSize> mEntries{};
};

// Packs two 12-bit codes into three bytes, high bits first: 0x123 and 0x456 become 12 34 56. The
// low half byte of the first code waits in mPending.
class CodeWriter {
public:
  explicit CodeWriter(std::vector<std::uint8_t>& out) : mOut(out) {}
  void put(std::uint16_t code)
  {
    if (mPending == kNone) {
      mOut.push_back(static_cast<std::uint8_t>(code >> 4));
      mPending = code & 0xF;
      return;
    }
    mOut.push_back(static_cast<std::uint8_t>((mPending << 4 | code >> 8) & 0xFF));
    mOut.push_back(static_cast<std::uint8_t>(code & 0xFF));
    mPending = kNone;
  }
  void flush()
  {
    // After an odd number of codes the last half byte is filled up with zeros: 0x123 alone becomes
    // 12 30.
    if (mPending != kNone)
      mOut.push_back(static_cast<std::uint8_t>(mPending << 4));
    mPending = kNone;
  }

private:
  std::vector<std::uint8_t>& mOut;
  std::uint16_t mPending = kNone;
};

class CodeReader {
public:
  explicit CodeReader(std::span<const std::uint8_t> in) : mIn(in) {}
  std::optional<std::uint16_t> get()
  {
    // The first code of a pair needs two bytes and the second only one more. The zero half byte
    // that flush adds is left pending at the end of the input and never becomes a code.
    if (mPending == kNone) {
      if (mPos + 2 > mIn.size())
        return std::nullopt;
      const std::uint8_t a = mIn[mPos++];
      const std::uint8_t b = mIn[mPos++];
      mPending = b & 0xF;
      return static_cast<std::uint16_t>(a << 4 | b >> 4);
    }
    if (mPos >= mIn.size())
      return std::nullopt;
    const std::uint16_t code = static_cast<std::uint16_t>(mPending << 8 | mIn[mPos++]);
    mPending = kNone;
    return code;
  }

private:
  std::span<const std::uint8_t> mIn;
  std::size_t mPos = 0;
  std::uint16_t mPending = kNone;
};

// Decodes the string of `code` into `out`; answers its first byte, or
// nothing when the chain runs through unused entries or longer than the
// table (damaged data).
std::optional<std::uint8_t> decode(const CodeTable& table, std::uint16_t code,
                                   std::vector<std::uint8_t>& out)
{
  // Following the prefixes yields the string from its last byte to its first, so the bytes are
  // stacked and then written in reverse.
  std::array<std::uint8_t, kTableSize> stack;
  std::size_t depth = 0;
  while (table[code].prefix != kNone) {
    if (!table[code].used || depth == stack.size())
      return std::nullopt;
    stack[depth++] = table[code].suffix;
    code = table[code].prefix;
  }
  if (!table[code].used)
    return std::nullopt;
  const std::uint8_t first = table[code].suffix;
  out.push_back(first);
  while (depth > 0)
    out.push_back(stack[--depth]);
  return first;
}

std::optional<std::vector<std::uint8_t>> expandCodes(std::span<const std::uint8_t> in)
{
  std::vector<std::uint8_t> out;
  CodeReader reader(in);
  const std::optional<std::uint16_t> first = reader.get();
  // Input too short to hold one code expands to nothing, which counts as success.
  if (!first)
    return out;
  CodeTable table;
  int freeEntries = kFreeEntries;
  std::uint16_t old = *first;
  std::optional<std::uint8_t> k = decode(table, old, out);
  if (!k)
    return std::nullopt;
  while (const std::optional<std::uint16_t> code = reader.get()) {
    const std::uint16_t c = *code;
    if (table[c].used) {
      k = decode(table, c, out);
    } else {
      // Only the entry about to be added may be named before it exists.
      if (freeEntries == 0 || c != table.slotFor(old, *k))
        return std::nullopt;
      const std::uint8_t extra = *k;
      k = decode(table, old, out);
      out.push_back(extra);
    }
    if (!k || out.size() > CLzMemFile::kMaxExpandedSize)
      return std::nullopt;
    // The new entry joins the previous string to the first byte of this one, as the writer did.
    // Once the free entries are used up, both sides keep the table as it is.
    if (freeEntries > 0) {
      table.add(old, *k);
      --freeEntries;
    }
    old = c;
  }
  return out;
}

} // namespace

void CLzMemFile::write(std::span<const std::uint8_t> bytes)
{
  mContents.insert(mContents.end(), bytes.begin(), bytes.end());
}

bool CLzMemFile::compress()
{
  if (mCompressed)
    return false;
  std::vector<std::uint8_t> out;
  if (!mContents.empty()) {
    CodeTable table;
    CodeWriter writer(out);
    int freeEntries = kFreeEntries;
    // Single bytes are in the table from the start, so this lookup and the one that restarts a
    // string can't fail.
    std::uint16_t current = table.find(kNone, mContents.front());
    for (std::size_t i = 1; i < mContents.size(); ++i) {
      const std::uint8_t b = mContents[i];
      // The string grows as long as the table knows it; its code is written only when the next
      // byte breaks the match, and that byte starts the next string.
      if (const std::uint16_t longer = table.find(current, b); longer != kNone) {
        current = longer;
        continue;
      }
      writer.put(current);
      if (freeEntries > 0) {
        table.add(current, b);
        --freeEntries;
      }
      current = table.find(kNone, b);
    }
    // The loop leaves the last string unwritten, and flush is needed for a half byte still
    // waiting.
    writer.put(current);
    writer.flush();
  }
  mContents = std::move(out);
  mCompressed = true;
  return true;
}

bool CLzMemFile::expand(Kymo::ErrorStatus* status)
{
  // Contents that are not compressed are left alone, and the status is not written in this case.
  if (!mCompressed)
    return false;
  std::optional<std::vector<std::uint8_t>> expanded = expandCodes(mContents);
  // Damaged data leaves the contents and the compressed state as they were; they are replaced only
  // after the whole expansion has succeeded.
  if (!expanded) {
    if (status)
      *status = Kymo::eNoClassName;
    return false;
  }
  mContents = std::move(*expanded);
  mCompressed = false;
  if (status)
    *status = Kymo::eOk;
  return true;
}
