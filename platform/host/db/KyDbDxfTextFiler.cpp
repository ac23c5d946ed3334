// KyDbDxfTextFiler.cpp - formatting and parsing of ASCII DXF groups.
#include "KyDbDxfTextFiler.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "KyDbDatabase.h"
#include "KyRxClass.h"

KYRX_DEFINE_MEMBERS(KyDbDxfTextWriter, KyDbDxfFiler, 0, nullptr)

namespace {
constexpr char kHexDigits[] = "0123456789ABCDEF";

void appendCode(std::string& out, int code)
{
  char buffer[16];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, code);
  for (std::ptrdiff_t pad = 3 - (end - buffer); pad > 0; --pad)
    out.push_back(' ');
  out.append(buffer, end);
  out.push_back('\n');
}

template <class T> void appendNumber(std::string& out, T value)
{
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, end);
  out.push_back('\n');
}

void appendDouble(std::string& out, double value)
{
  // Whole values read better with a decimal point, as DXF readers expect reals.
  char buffer[40];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  const std::string_view text(buffer, std::size_t(end - buffer));
  out.append(text);
  if (text.find_first_of(".eEn") == std::string_view::npos)
    out.append(".0");
  out.push_back('\n');
}

void appendHex(std::string& out, std::uint64_t value)
{
  char buffer[20];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, 16);
  for (char* c = buffer; c != end; ++c)
    if (*c >= 'a' && *c <= 'f')
      *c = static_cast<char>(*c - 'a' + 'A');
  out.append(buffer, end);
  out.push_back('\n');
}

/// The group code of a point's Y; Z follows ten above it.
constexpr int yCodeOf(int code)
{
  return code + 10;
}

std::string_view trimmed(std::string_view text)
{
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
    text.remove_suffix(1);
  return text;
}

template <class T> bool parseNumber(std::string_view text, T& value, int base = 10)
{
  text = trimmed(text);
  if (!text.empty() && text.front() == '+')
    text.remove_prefix(1);
  if (text.empty())
    return false;
  std::from_chars_result result{};
  if constexpr (std::is_floating_point_v<T>)
    result = std::from_chars(text.data(), text.data() + text.size(), value);
  else
    result = std::from_chars(text.data(), text.data() + text.size(), value, base);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

int hexValue(char c)
{
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return -1;
}
} // namespace

std::string kydbDxfEscape(std::string_view text)
{
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '^') {
      out += "^ ";
    } else if (static_cast<unsigned char>(c) < 32) {
      out += '^';
      out += static_cast<char>(c + 64);
    } else {
      out += c;
    }
  }
  return out;
}

std::string kydbDxfUnescape(std::string_view text)
{
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '^' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[++i];
    out += next == ' ' ? '^' : static_cast<char>((next - 64) & 0x7F);
  }
  return out;
}

// ---- writer ----

KyDbDxfTextWriter::KyDbDxfTextWriter(KyDbDatabase* database, std::string& out)
    : mDatabase(database), mOut(out)
{
}

Kymo::ErrorStatus KyDbDxfTextWriter::readItem(KyDbDxfItem*)
{
  return Kymo::eNotApplicable;
}

Kymo::ErrorStatus KyDbDxfTextWriter::pushBackItem()
{
  return Kymo::eNotApplicable;
}

Kymo::ErrorStatus KyDbDxfTextWriter::writeItem(const KyDbDxfItem& item)
{
  if (filerStatus() != Kymo::eOk)
    return filerStatus();
  if (!item.isWellFormed()) {
    setError(Kymo::eInvalidDxfCode, "group " + std::to_string(item.code) + " is malformed");
    return filerStatus();
  }
  appendCode(mOut, item.code);
  switch (kydbDxfKindOf(item.code)) {
  case KyDbDxfKind::eString: {
    const std::string& text = item.asString();
    const bool plain = std::none_of(text.begin(), text.end(), [](char c) {
      return c == '^' || static_cast<unsigned char>(c) < 32;
    });
    mOut += plain ? text : kydbDxfEscape(text);
    mOut.push_back('\n');
    break;
  }
  case KyDbDxfKind::eDouble:
    appendDouble(mOut, item.asDouble());
    break;
  case KyDbDxfKind::ePoint: {
    const KyGePoint3d p = item.asPoint();
    appendDouble(mOut, p.x);
    appendCode(mOut, yCodeOf(item.code));
    appendDouble(mOut, p.y);
    appendCode(mOut, yCodeOf(item.code) + 10);
    appendDouble(mOut, p.z);
    break;
  }
  case KyDbDxfKind::eInt8:
  case KyDbDxfKind::eInt16:
  case KyDbDxfKind::eInt32:
  case KyDbDxfKind::eInt64:
  case KyDbDxfKind::eBool:
    appendNumber(mOut, item.asInt());
    break;
  case KyDbDxfKind::eHandle:
    appendHex(mOut, std::get<KyDbHandle>(item.value).value());
    break;
  case KyDbDxfKind::eObjectId:
    appendHex(mOut, item.asObjectId().handle().value());
    break;
  case KyDbDxfKind::eBinary: {
    for (std::uint8_t byte : std::get<std::vector<std::uint8_t>>(item.value)) {
      mOut.push_back(kHexDigits[byte >> 4]);
      mOut.push_back(kHexDigits[byte & 15]);
    }
    mOut.push_back('\n');
    break;
  }
  case KyDbDxfKind::eNone:
    break;
  }
  return Kymo::eOk;
}

// ---- reader ----

KyDbDxfTextReader::KyDbDxfTextReader(std::string_view text, std::uint32_t databaseSerial)
    : mText(text), mSerial(databaseSerial)
{
}

bool KyDbDxfTextReader::readLine(std::string_view& line)
{
  if (mPosition >= mText.size())
    return false;
  const char* start = mText.data() + mPosition;
  const void* found = std::memchr(start, '\n', mText.size() - mPosition);
  const std::size_t length =
      found ? std::size_t(static_cast<const char*>(found) - start) : mText.size() - mPosition;
  line = std::string_view(start, length);
  if (!line.empty() && line.back() == '\r')
    line.remove_suffix(1);
  mPosition += length + (found ? 1 : 0);
  ++mLine;
  return true;
}

Kymo::ErrorStatus KyDbDxfTextReader::fail(const std::string& why)
{
  mMessage = "line " + std::to_string(mLine) + ": " + why;
  return Kymo::eInvalidDxfCode;
}

Kymo::ErrorStatus KyDbDxfTextReader::readCode(int& code)
{
  std::string_view line;
  if (!readLine(line))
    return Kymo::eEndOfFile;
  if (!parseNumber(line, code) || kydbDxfKindOf(code) == KyDbDxfKind::eNone)
    return fail("\"" + std::string(line.substr(0, 40)) + "\" is no group code");
  return Kymo::eOk;
}

Kymo::ErrorStatus KyDbDxfTextReader::next(KyDbDxfItem& item)
{
  if (mPushedBack) {
    mPushedBack = false;
    item = mLast;
    mItemLine = mBackItemLine;
    return Kymo::eOk;
  }
  if (!mMessage.empty())
    return Kymo::eInvalidDxfCode;
  int code = 0;
  do { // comments are skipped
    if (auto es = readCode(code); es != Kymo::eOk)
      return es;
    mItemLine = mLine;
    if (auto es = readValue(code, item); es != Kymo::eOk)
      return es;
  } while (code == 999);
  mLast = item;
  mBackItemLine = mItemLine;
  return Kymo::eOk;
}

void KyDbDxfTextReader::pushBack()
{
  mPushedBack = true;
}

Kymo::ErrorStatus KyDbDxfTextReader::readValue(int code, KyDbDxfItem& item)
{
  item.code = code;
  const KyDbDxfKind kind = kydbDxfKindOf(code);
  if (kind == KyDbDxfKind::ePoint)
    return readPoint(code, item);
  std::string_view line;
  if (!readLine(line))
    return fail("the file ends after a group code");
  switch (kind) {
  case KyDbDxfKind::eString:
    if (line.find('^') == std::string_view::npos)
      item.value = std::string(line);
    else
      item.value = kydbDxfUnescape(line);
    return Kymo::eOk;
  case KyDbDxfKind::eDouble: {
    double value = 0;
    if (!parseNumber(line, value))
      return fail("group " + std::to_string(code) + " needs a real");
    item.value = value;
    return Kymo::eOk;
  }
  case KyDbDxfKind::eInt8:
  case KyDbDxfKind::eInt16:
  case KyDbDxfKind::eInt32:
  case KyDbDxfKind::eInt64:
  case KyDbDxfKind::eBool: {
    std::int64_t value = 0;
    if (!parseNumber(line, value))
      return fail("group " + std::to_string(code) + " needs an integer");
    item.value = value;
    return Kymo::eOk;
  }
  case KyDbDxfKind::eHandle:
  case KyDbDxfKind::eObjectId: {
    std::uint64_t value = 0;
    if (!parseNumber(line, value, 16))
      return fail("group " + std::to_string(code) + " needs a handle");
    if (kind == KyDbDxfKind::eHandle)
      item.value = KyDbHandle(value);
    else
      item.value = KyDbObjectId(mSerial, KyDbHandle(value));
    return Kymo::eOk;
  }
  case KyDbDxfKind::eBinary: {
    line = trimmed(line);
    if (line.size() % 2 != 0)
      return fail("group " + std::to_string(code) + " has an odd number of hex digits");
    std::vector<std::uint8_t> bytes(line.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const int high = hexValue(line[2 * i]), low = hexValue(line[2 * i + 1]);
      if (high < 0 || low < 0)
        return fail("group " + std::to_string(code) + " needs hex digits");
      bytes[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    item.value = std::move(bytes);
    return Kymo::eOk;
  }
  case KyDbDxfKind::ePoint:
  case KyDbDxfKind::eNone:
    break;
  }
  return fail("group " + std::to_string(code) + " is unknown");
}

Kymo::ErrorStatus KyDbDxfTextReader::readPoint(int code, KyDbDxfItem& item)
{
  double xyz[3] = {0, 0, 0};
  for (int axis = 0; axis < 3; ++axis) {
    const std::size_t position = mPosition, line = mLine;
    if (axis > 0) {
      int next = 0;
      const Kymo::ErrorStatus es = readCode(next);
      if (es == Kymo::eInvalidDxfCode)
        return es;
      if (es == Kymo::eEndOfFile || next != yCodeOf(code) + 10 * (axis - 1)) {
        if (axis == 1)
          return fail("group " + std::to_string(code) + " has no Y coordinate");
        mPosition = position, mLine = line; // a 2d point
        break;
      }
    }
    std::string_view text;
    if (!readLine(text))
      return fail("the file ends after a group code");
    if (!parseNumber(text, xyz[axis]))
      return fail("group " + std::to_string(code) + " needs a real coordinate");
  }
  item.value = KyGePoint3d(xyz[0], xyz[1], xyz[2]);
  return Kymo::eOk;
}
