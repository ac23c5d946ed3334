// QorEmbeddedPicture.cpp - the module's picture: its MIME text, the decoding
// of MIME messages and base64, and the drawing.
#include "QorEmbeddedPicture.h"

#include <strings.h>

#include <algorithm>
#include <array>
#include <optional>

#include "KyWinPaint.h"
#include "QorUiPicture.h"

namespace {

// A picture of a house under the sun: any image in this form serves.
constexpr const char* kEmbeddedPictureMime =
    "MIME-Version: 1.0\n"
    "Content-Type: image/png;\n"
    "\tname=\"rc1.png\"\n"
    "Content-Transfer-Encoding: base64\n"
    "Content-Disposition: attachment;\n"
    "\tfilename=\"rc1.png\"\n"
    "\n"
    "iVBORw0KGgoAAAANSUhEUgAAAHgAAABQCAIAAABd+SbeAAABmklEQVR42u3bTQ6CQAyGYY7DIVx7\n"
    "CA/mSTyYC1euNDExRkUZ+jPl403qDqE809RhGIdxdyASYrh/zpcrERpAAw00ATTQQAMNNNAE0EAD\n"
    "DfRbnEagI3GnAuhwYlfubUPPVPaw3jB0k7LZGmigqynbrIEG+l/eQIcTPxI2pQ10UyE/0ZOUDdZr\n"
    "gp7KM9Vau6L/Vm7zLQC9GLGtjQBtLNW5xwNt/aELtdZ7MjSmNGuQgPbKx9laafVucbsIt1Zajw5K\n"
    "w9pGxN6wROfQNvOTfGfo3i56jWVp6ORLpw1qLehNXbcPdMfK6mXdAbrOJCczk2xo1YejQtDd20Vf\n"
    "6yTo+iuxCRP5odDDgm5px0KXbRf51oHQK90uElQcUdACf92uDh2UqMCCrSf081QC0L7cntCv59GA\n"
    "drwXH+jPkVeCdrkdB+ivXxeDtrcRK7TnNi3V7WfR0ztJ6IrzaKCBBhpooMWhj/uxNYBeCB16PNBA\n"
    "Aw000EADDTTQQAMNNNBAAw000EADDXTxvXd3uNDjV7z3jgAaaKAJoIEmfkATCXEDSD1ouWea6cIA\n"
    "AAAASUVORK5CYII=\n";

/// Headers by lower-case name, continuation lines joined.
using MimeHeaders = std::vector<std::pair<std::string, std::string>>;

std::string lowerCase(std::string_view text)
{
  std::string lower(text);
  std::ranges::transform(lower, lower.begin(),
                         [](unsigned char c) { return char(std::tolower(c)); });
  return lower;
}

// The result is a view into the caller's text, so that text must outlive it.
std::string_view trimmed(std::string_view text)
{
  const auto first = text.find_first_not_of(" \t\r\n");
  // A text of blanks alone has to leave here, because substr with npos as its start would throw.
  if (first == text.npos)
    return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

/// Splits the entity at its first empty line; nothing when it has none.
std::optional<std::pair<MimeHeaders, std::string_view>> splitEntity(std::string_view entity)
{
  // Header names and values are copied, but the body stays a view into the entity, whose text must
  // outlive the result.
  MimeHeaders headers;
  std::size_t at = 0;
  while (at < entity.size()) {
    std::size_t end = entity.find('\n', at);
    // Every header line has to end in a newline: a text that runs out before an empty line is no
    // entity.
    if (end == entity.npos)
      return std::nullopt;
    std::string_view line = entity.substr(at, end - at);
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    at = end + 1;
    // This test comes before the look at the line's first character, which an empty line doesn't
    // have.
    if (line.empty())
      return std::pair{headers, entity.substr(at)};
    // A folded line belongs to the header above: "Content-Type: image/png;" followed by a tab and
    // name="rc1.png" gives the value image/png; name="rc1.png". It is tested before the colon,
    // since a folded value may hold a colon of its own.
    if ((line.front() == ' ' || line.front() == '\t') && !headers.empty()) {
      headers.back().second += " ";
      headers.back().second += trimmed(line);
    } else if (const auto colon = line.find(':'); colon != line.npos) {
      // The split is at the first colon, so later colons stay in the value.
      headers.emplace_back(lowerCase(trimmed(line.substr(0, colon))),
                           std::string(trimmed(line.substr(colon + 1))));
    } else {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

std::string headerOf(const MimeHeaders& headers, const char* name)
{
  // The stored names are lower case, so `name` must be too; of repeated headers the first one
  // counts.
  const auto found = std::ranges::find(headers, std::string(name), &MimeHeaders::value_type::first);
  return found == headers.end() ? std::string() : found->second;
}

/// The value of `name=` in a header ("" quotes taken off); empty for none.
std::string parameterOf(const std::string& header, const char* name)
{
  // The search runs on a lower-case copy of the same length, so a position found there also fits
  // the original, from which the value is taken with its case kept.
  const std::string lower = lowerCase(header), key = std::string(name) + "=";
  for (std::size_t at = lower.find(key); at != lower.npos; at = lower.find(key, at + 1)) {
    // A key inside a longer word is passed over: looking for "name" in filename="a.png" hits after
    // the "e" of "file" and goes on.
    if (at > 0 && std::isalnum(static_cast<unsigned char>(lower[at - 1])))
      continue;
    std::string_view value = std::string_view(header).substr(at + key.size());
    // A quoted value runs to the next quote and may hold semicolons; an unquoted one ends at the
    // semicolon and is trimmed.
    if (!value.empty() && value.front() == '"') {
      value.remove_prefix(1);
      return std::string(value.substr(0, value.find('"')));
    }
    return std::string(trimmed(value.substr(0, value.find(';'))));
  }
  return {};
}

/// Whitespace is skipped; any other character outside the alphabet, or
/// data after the padding, is damage.
std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text)
{
  static const std::array<int, 256> kValues = [] {
    std::array<int, 256> values{};
    // Minus one marks the characters outside the alphabet, as 0 is the value of "A".
    values.fill(-1);
    const std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t i = 0; i < alphabet.size(); ++i)
      values[static_cast<unsigned char>(alphabet[i])] = int(i);
    return values;
  }();
  std::vector<std::uint8_t> bytes;
  std::uint32_t bits = 0;
  int count = 0, padding = 0;
  for (const char c : text) {
    if (std::isspace(static_cast<unsigned char>(c)))
      continue;
    if (c == '=') {
      // Padding adds no bits; the characters left over in `count` decide how many bytes the last
      // group gives.
      ++padding;
      continue;
    }
    const int value = kValues[static_cast<unsigned char>(c)];
    if (value < 0 || padding > 0)
      return std::nullopt;
    bits = (bits << 6) | std::uint32_t(value);
    // Four characters of six bits make three bytes: "TWFu" has the values 19, 22, 5 and 46, which
    // join to 0x4D616E and give 77, 97 and 110.
    if (++count == 4) {
      bytes.insert(bytes.end(),
                   {std::uint8_t(bits >> 16), std::uint8_t(bits >> 8), std::uint8_t(bits)});
      bits = 0;
      count = 0;
    }
  }
  // One character left over holds six bits, too few for a byte. Missing padding is accepted, more
  // than two signs are not.
  if (count == 1 || padding > 2)
    return std::nullopt;
  // Two characters hold 12 bits, of which the low four are dropped: "TQ==" gives 19 * 64 + 16 =
  // 1232, and 1232 >> 4 is 77. Three hold 18 bits, which give two bytes and drop the low two.
  if (count == 2)
    bytes.push_back(std::uint8_t(bits >> 4));
  if (count == 3)
    bytes.insert(bytes.end(), {std::uint8_t(bits >> 10), std::uint8_t(bits >> 2)});
  return bytes;
}

} // namespace

const std::string& qorEmbeddedPictureMime()
{
  // The string is built at the first call and kept, so the returned reference stays valid.
  static const std::string text = kEmbeddedPictureMime;
  return text;
}

bool QorMimeMessage::loadText(std::string_view text)
{
  mAttachments.clear();
  if (readEntity(text))
    return true;
  // Parts read before the damaged one are already in the list, so a failure has to empty it again.
  mAttachments.clear();
  return false;
}

// Calls itself for each part of a multipart body and appends attachments as it meets them, so
// their numbers follow the order of the text, nested ones included. True means that the entity
// could be read, not that it held an attachment.
bool QorMimeMessage::readEntity(std::string_view entity)
{
  const auto split = splitEntity(entity);
  if (!split)
    return false;
  const auto& [headers, body] = *split;
  const std::string type = headerOf(headers, "content-type");
  if (lowerCase(type).starts_with("multipart/")) {
    const std::string boundary = parameterOf(type, "boundary");
    if (boundary.empty())
      return false;
    const std::string marker = "--" + boundary;
    // Text ahead of the first marker belongs to no part and is skipped.
    std::size_t at = body.find(marker);
    while (at != body.npos) {
      std::size_t start = body.find('\n', at);
      // A marker followed by two more dashes closes the multipart, and what comes after it is
      // ignored.
      if (start == body.npos || body.substr(at + marker.size()).starts_with("--"))
        break;
      // A part counts only when another marker ends it; a body cut off before that fails the whole
      // message.
      const std::size_t next = body.find(marker, start);
      if (next == body.npos)
        return false;
      // The part starts on the line after its marker. The newline before the next marker stays in
      // it, which base64 decoding skips.
      if (!readEntity(body.substr(start + 1, next - start - 1)))
        return false;
      // The marker that ended this part also opens the next one.
      at = next;
    }
    return true;
  }
  const std::string disposition = headerOf(headers, "content-disposition");
  std::string name = parameterOf(disposition, "filename");
  if (name.empty())
    name = parameterOf(type, "name");
  // An entity with no name and no attachment disposition, such as a plain text part, is passed
  // over with true, so that the parts after it are still read.
  if (name.empty() && !lowerCase(disposition).starts_with("attachment"))
    return true;
  // Base64 is the one encoding taken for an attachment; a missing header reads as empty and fails
  // too.
  if (strcasecmp(headerOf(headers, "content-transfer-encoding").c_str(), "base64") != 0)
    return false;
  std::optional<std::vector<std::uint8_t>> bytes = decodeBase64(body);
  if (!bytes)
    return false;
  mAttachments.push_back({name, std::move(*bytes)});
  return true;
}

std::string QorMimeMessage::attachmentName(int n) const
{
  return n >= 1 && n <= attachmentCount() ? mAttachments[std::size_t(n - 1)].fileName
                                          : std::string();
}

bool QorMimeMessage::loadAttachmentPicture(int n, QorUiPicture& picture) const
{
  if (n < 1 || n > attachmentCount())
    return false;
  return picture.loadBytes(mAttachments[std::size_t(n - 1)].bytes);
}

bool qorDrawMimePicture(std::string_view mime, HDC dc, const RECT& rect)
{
  QorMimeMessage message;
  if (!message.loadText(mime) || message.attachmentCount() <= 0)
    return false;
  QorUiPicture picture;
  return message.loadAttachmentPicture(1, picture) && picture.render(dc, &rect);
}

bool qorDrawEmbeddedPicture(CWnd* window)
{
  if (!window || !window->GetSafeHwnd())
    return false;
  RECT client{};
  window->GetClientRect(&client);
  HDC dc = ::GetDC(window->GetSafeHwnd());
  // The client rectangle starts at 0, 0, as do the coordinates of the window's device context, so
  // it serves unchanged as the target.
  const bool drawn = dc && qorDrawMimePicture(qorEmbeddedPictureMime(), dc, client);
  if (dc)
    ::ReleaseDC(window->GetSafeHwnd(), dc);
  return drawn;
}
