// KyWinRegFile.cpp - reading and writing the registry's ".reg" text.
#include "KyWinRegFile.h"
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

namespace {

// Turns ".reg" text into a tree of keys and back. Reading goes in layers: LineReader joins
// physical lines, kyWinRegParse sorts them into comments, key lines and value lines, section and
// keyAt find or make the key, and ValueParser decodes one value into a type and raw bytes. Writing
// walks the tree in appendKeys, and appendValue picks the text form for each value. The two
// directions must stay in step, since what one writes the other has to accept. Parsing fills the
// tree as it goes, so a failed parse leaves the earlier keys in it.
constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
constexpr DWORD kRegSz = 1;
constexpr DWORD kRegBinary = 3;
constexpr DWORD kRegDword = 4;
// Registry text files wrap hex lists before this column.
constexpr std::size_t kLineWidth = 80;
// A longer line, continuation lines joined, is damage, not data.
constexpr std::size_t kMaxLineLength = std::size_t(1) << 20;

char lower(char c)
{
  // std::tolower is undefined for negative arguments, which a plain char above 0x7f may be, hence
  // the cast.
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool isControl(unsigned char c)
{
  return c < 0x20 || c == 0x7f;
}

std::string_view trim(std::string_view s)
{
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos)
    return {};
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

/// Splits the text into lines and walks them, joining continued lines.
class LineReader {
public:
  explicit LineReader(std::string_view text) : mText(text) {}
  /// The next line, trimmed, with continuation lines (ending in '\') joined;
  /// `tooLong` tells that it was cut at the length limit.
  bool next(std::string& line, int& number, bool& tooLong)
  {
    if (mPos >= mText.size())
      return false;
    line = std::string(take());
    // Taken before the joining loop, so a fault in a continued line is reported at the line where
    // it starts.
    number = mLine;
    // Joining comes before any look at the content, so a comment that ends in a backslash swallows
    // the next line too. A backslash at the very end of the text has nothing to join and stays.
    while (!line.empty() && line.back() == '\\' && mPos < mText.size() &&
           line.size() <= kMaxLineLength) {
      line.pop_back();
      line += take();
    }
    tooLong = line.size() > kMaxLineLength;
    return true;
  }

private:
  std::string_view take()
  {
    const auto end = std::min(mText.find('\n', mPos), mText.size());
    // The one character beyond the limit lets next tell an over-long line from one exactly at the
    // limit.
    const auto line = trim(mText.substr(mPos, std::min(end - mPos, kMaxLineLength + 1)));
    // After a last line without a newline this is one past the text's size, which is why next
    // tests with >=.
    mPos = end + 1;
    ++mLine;
    return line;
  }
  std::string_view mText;
  std::size_t mPos = 0;
  int mLine = 0;
};

/// Reads the parts of one value line; each step consumes what it read.
class ValueParser {
public:
  explicit ValueParser(std::string_view line) : mRest(line) {}
  const std::string& fault() const { return mFault; }

  bool name(std::string& out)
  {
    if (consume("@")) {
      out.clear();
      return true;
    }
    return quoted(out);
  }

  bool value(KyWinRegValue& out)
  {
    if (!consume("="))
      return fail("'=' expected after the value name");
    if (mRest.starts_with('"')) {
      std::string text;
      if (!quoted(text))
        return false;
      out.type = kRegSz;
      out.data.assign(text.begin(), text.end());
      // String data is stored with its terminator, so "ab" becomes 61 62 00; printable relies on
      // that zero when the value is written.
      out.data.push_back(0);
      return atEnd();
    }
    if (consume("dword:"))
      return dword(out);
    if (consume("hex:")) {
      out.type = kRegBinary;
      return hexBytes(out.data);
    }
    if (consume("hex("))
      return typedHex(out);
    return fail("unknown value form");
  }

private:
  bool fail(std::string reason)
  {
    mFault = std::move(reason);
    return false;
  }

  // Leaves the rest untouched when the word is not there, so value can try one form after another.
  bool consume(std::string_view word)
  {
    if (!mRest.starts_with(word))
      return false;
    mRest.remove_prefix(word.size());
    return true;
  }

  bool atEnd() { return mRest.empty() || fail("unexpected text after the value"); }

  bool quoted(std::string& out)
  {
    if (!consume("\""))
      return fail("'\"' or '@' expected");
    out.clear();
    for (std::size_t i = 0; i < mRest.size(); ++i) {
      const char c = mRest[i];
      if (c == '"') {
        mRest.remove_prefix(i + 1);
        return true;
      }
      if (c != '\\') {
        out += c;
        continue;
      }
      if (i + 1 == mRest.size() || (mRest[i + 1] != '\\' && mRest[i + 1] != '"'))
        return fail("bad escape in quoted text");
      out += mRest[++i];
    }
    return fail("unterminated quoted text");
  }

  bool dword(KyWinRegValue& out)
  {
    DWORD number = 0;
    const auto [end, ec] = std::from_chars(mRest.data(), mRest.data() + mRest.size(), number, 16);
    // from_chars stops at the first character that is no hex digit, and atEnd then refuses what
    // follows. The digit count also refuses zero-padded numbers such as 000000001, which would not
    // overflow.
    const auto digits = static_cast<std::size_t>(end - mRest.data());
    if (ec != std::errc() || digits == 0 || digits > 8)
      return fail("bad dword");
    mRest.remove_prefix(digits);
    out.type = kRegDword;
    out.data.clear();
    // Lowest byte first whatever the host's byte order: 12345678 is stored as 78 56 34 12.
    for (int shift = 0; shift < 32; shift += 8)
      out.data.push_back(static_cast<BYTE>(number >> shift));
    return atEnd();
  }

  bool typedHex(KyWinRegValue& out)
  {
    // The position of "):" is also the number of type digits, so "hex(2):" gives 1. Requiring
    // from_chars to end exactly there refuses stray characters between the brackets.
    const auto close = mRest.find("):");
    if (close == std::string_view::npos || close == 0 || close > 8)
      return fail("bad hex type");
    const auto [end, ec] = std::from_chars(mRest.data(), mRest.data() + close, out.type, 16);
    if (ec != std::errc() || end != mRest.data() + close)
      return fail("bad hex type");
    mRest.remove_prefix(close + 2);
    return hexBytes(out.data);
  }

  // An empty list gives no bytes, and one comma at the end is accepted: "01,02," gives two bytes.
  // An empty item before a comma, as in "01,,02", is a fault.
  bool hexBytes(std::vector<BYTE>& out)
  {
    out.clear();
    while (!mRest.empty()) {
      const auto comma = std::min(mRest.find(','), mRest.size());
      const auto item = trim(mRest.substr(0, comma));
      BYTE byte = 0;
      const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), byte, 16);
      if (item.empty() || item.size() > 2 || ec != std::errc() || end != item.data() + item.size())
        return fail("bad hex byte");
      out.push_back(byte);
      mRest.remove_prefix(std::min(comma + 1, mRest.size()));
    }
    return true;
  }

  std::string_view mRest;
  std::string mFault;
};

/// Finds or makes the key at the backslash-separated path below `root`.
KyWinRegNode* keyAt(KyWinRegNode& root, std::string_view path)
{
  KyWinRegNode* node = &root;
  while (!path.empty()) {
    const auto cut = std::min(path.find('\\'), path.size());
    const auto name = path.substr(0, cut);
    if (name.empty() || std::any_of(name.begin(), name.end(), [](char c) {
          return isControl(static_cast<unsigned char>(c));
        }))
      return nullptr;
    auto& child = node->subKeys[std::string(name)];
    // Existing keys are passed through; the limit stops only a new key below a parent that is
    // already at the greatest depth.
    if (!child && node->depth >= kKyWinRegMaxDepth)
      return nullptr;
    if (!child)
      child = std::make_shared<KyWinRegNode>(node->depth + 1);
    node = child.get();
    // A trailing backslash would be consumed here unnoticed, which is why section refuses it
    // beforehand.
    path.remove_prefix(std::min(cut + 1, path.size()));
  }
  return node;
}

/// The key of a "[ROOT\path]" line, or null with the reason in `reason`.
KyWinRegNode* section(std::string_view line, std::string_view rootName, KyWinRegNode& root,
                      std::string& reason)
{
  if (!line.ends_with(']')) {
    reason = "unterminated key name";
    return nullptr;
  }
  // The line starts with '[' and ends with ']', so it has at least two characters and the
  // subtraction cannot wrap.
  auto path = line.substr(1, line.size() - 2);
  const auto cut = std::min(path.find('\\'), path.size());
  if (!kyWinRegSameName(path.substr(0, cut), rootName)) {
    reason = "key outside " + std::string(rootName);
    return nullptr;
  }
  if (cut == path.size())
    return &root;
  path.remove_prefix(cut + 1);
  if (path.empty() || path.back() == '\\') {
    reason = "empty key name";
    return nullptr;
  }
  KyWinRegNode* node = keyAt(root, path);
  // keyAt gives no reason, so it is worked out from the path: n backslashes separate n + 1 names,
  // hence 512 of them already mean 513 levels.
  if (!node)
    reason = std::size_t(std::count(path.begin(), path.end(), '\\')) >= kKyWinRegMaxDepth
                 ? "key nested deeper than " + std::to_string(kKyWinRegMaxDepth) + " levels"
                 : "bad key name";
  return node;
}

// Tells whether the quoted form can carry the value and be read back. It needs the closing zero
// and no control character before it, since a newline inside the quotes would split the line.
// Other strings are written as "hex(1):".
bool printable(const KyWinRegValue& value)
{
  const auto& d = value.data;
  return value.type == kRegSz && !d.empty() && d.back() == 0 &&
         std::none_of(d.begin(), d.end() - 1, [](BYTE c) { return c == 0 || isControl(c); });
}

// The file is written whole at every change, so the text is built in place:
// no string of its own per name, value or key.
void appendQuoted(std::string& out, std::string_view text)
{
  out += '"';
  for (char c : text) {
    if (c == '\\' || c == '"')
      out += '\\';
    out += c;
  }
  out += '"';
}

void appendName(std::string& out, const std::string& name)
{
  if (name.empty())
    out += '@';
  else
    appendQuoted(out, name);
}

/// The bytes as a hex list after the value's name and `kind` ("=hex:"),
/// wrapped before the line width, counting from the name's column.
void appendHex(std::string& out, const std::string& name, std::string_view kind,
               const std::vector<BYTE>& data)
{
  static constexpr char kDigits[] = "0123456789abcdef";
  std::size_t lineStart = out.size();
  appendName(out, name);
  out += kind;
  for (std::size_t i = 0; i < data.size(); ++i) {
    out += kDigits[data[i] >> 4];
    out += kDigits[data[i] & 0xf];
    // Leaving before the comma and the wrap means a backslash is written only when another byte
    // follows.
    if (i + 1 == data.size())
      break;
    out += ',';
    // The 3 is room for the next byte and its comma. With the name "a" and "=hex:" the first byte
    // starts after 8 columns, so 23 bytes bring the line to 77 and it wraps; an indented line
    // wraps after 25 bytes, also at 77.
    if (out.size() - lineStart + 3 > kLineWidth - 2) {
      out += "\\\n  ";
      // The two spaces of indent are already written and count towards the new line's width.
      lineStart = out.size() - 2;
    }
  }
}

// The forms are tried from the most readable to the most general. A dword whose data is not four
// bytes long falls through to "hex(4):", so its bytes are kept as they are.
void appendValue(std::string& out, const KyWinRegValue& value)
{
  if (printable(value)) {
    const auto* text = reinterpret_cast<const char*>(value.data.data());
    appendName(out, value.name);
    out += '=';
    appendQuoted(out, std::string_view(text, value.data.size() - 1));
  } else if (value.type == kRegDword && value.data.size() == 4) {
    DWORD number = 0;
    // Runs from the highest byte down, undoing the order ValueParser stored: 78 56 34 12 prints as
    // 12345678.
    for (int i = 3; i >= 0; --i)
      number = number << 8 | value.data[static_cast<std::size_t>(i)];
    char digits[16];
    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(number));
    appendName(out, value.name);
    out += "=dword:";
    out += digits;
  } else if (value.type == kRegBinary) {
    appendHex(out, value.name, "=hex:", value.data);
  } else {
    char type[24];
    std::snprintf(type, sizeof type, "=hex(%x):", static_cast<unsigned>(value.type));
    appendHex(out, value.name, type, value.data);
  }
  out += '\n';
}

/// Every key below `root` in name order, parents first; a loop, not one call
/// per level, however deep the keys nest.
void appendKeys(std::string& out, std::string_view rootName, const KyWinRegNode& root)
{
  // A key's path is its parent's, which is still at the start of `path` when
  // the key comes off the stack, and its own name.
  struct Pending {
    std::size_t parentLength;
    // Views the name held by the parent's map, so the tree must not change during the walk.
    std::string_view name;
    const KyWinRegNode* node;
  };
  std::string path;
  std::vector<Pending> pending{{0, rootName, &root}};
  while (!pending.empty()) {
    const Pending key = pending.back();
    pending.pop_back();
    // After ROOT\A\B the next key may be ROOT\C: the path is cut back to ROOT, then \C is added.
    path.resize(key.parentLength);
    if (key.node != &root)
      path += '\\';
    path += key.name;
    // A root without values gets no section of its own, while other empty keys do, or they would
    // be lost on reading.
    if (key.node != &root || !key.node->values.empty()) {
      out += "\n[";
      out += path;
      out += "]\n";
      for (const auto& value : key.node->values)
        appendValue(out, value);
    }
    // Pushed in reverse because the stack hands out the last one first. A child's whole subtree is
    // thus written before its next sibling.
    for (auto child = key.node->subKeys.rbegin(); child != key.node->subKeys.rend(); ++child)
      pending.push_back({path.size(), child->first, child->second.get()});
  }
}

} // namespace

KyWinRegNode::~KyWinRegNode()
{
  // Frees a deep tree in a loop: one destructor call per level could overflow the stack.
  std::vector<std::shared_ptr<KyWinRegNode>> pending;
  for (auto& [name, child] : subKeys)
    pending.push_back(std::move(child));
  while (!pending.empty()) {
    std::shared_ptr<KyWinRegNode> node = std::move(pending.back());
    pending.pop_back();
    // A count of one means this loop holds the last reference, so the children are moved out
    // before the node dies. A node that is still shared elsewhere keeps its subtree.
    if (node.use_count() == 1)
      for (auto& [name, child] : node->subKeys)
        pending.push_back(std::move(child));
  }
}

// As the order of the subKeys map this makes "Foo" and "foo" one key, which keeps the spelling it
// was first added with.
bool KyWinRegNameLess::operator()(std::string_view a, std::string_view b) const
{
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return lower(x) < lower(y); });
}

bool kyWinRegSameName(std::string_view a, std::string_view b)
{
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return lower(x) == lower(y); });
}

bool kyWinRegParse(std::string_view text, std::string_view rootName, KyWinRegNode& root,
                   KyWinRegParseError& error)
{
  // A UTF-8 byte order mark is dropped, since the header comparison below is exact.
  if (text.starts_with("\xEF\xBB\xBF"))
    text.remove_prefix(3);
  LineReader reader(text);
  std::string line;
  int number = 0;
  auto fail = [&](std::string reason) {
    error = {number, std::move(reason)};
    return false;
  };
  bool tooLong = false;
  // Empty text fails here with line number 0, because next returns before setting it.
  if (!reader.next(line, number, tooLong) || line != kHeader)
    return fail("the first line is not \"" + std::string(kHeader) + "\"");
  KyWinRegNode* key = nullptr;
  while (reader.next(line, number, tooLong)) {
    if (tooLong)
      return fail("line longer than " + std::to_string(kMaxLineLength) + " characters");
    if (line.empty() || line.starts_with(';'))
      continue;
    if (line.starts_with('[')) {
      std::string reason;
      key = section(line, rootName, root, reason);
      if (!key)
        return fail(reason);
      continue;
    }
    if (!key)
      return fail("value outside of a key");
    KyWinRegValue value;
    ValueParser parser(line);
    if (!parser.name(value.name) || !parser.value(value))
      return fail(parser.fault());
    // A repeated name replaces the earlier value in place: the later spelling, type and data win,
    // at the earlier position. The search is linear, so reading a key costs the square of its
    // number of values.
    auto same = std::find_if(key->values.begin(), key->values.end(),
                             [&](const auto& v) { return kyWinRegSameName(v.name, value.name); });
    if (same != key->values.end())
      *same = std::move(value);
    else
      key->values.push_back(std::move(value));
  }
  return true;
}

std::string kyWinRegFormat(const KyWinRegNode& root, std::string_view rootName)
{
  std::string out(kHeader);
  out += '\n';
  appendKeys(out, rootName, root);
  return out;
}
