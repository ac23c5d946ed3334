// KyDbDxfTextFiler.h - ASCII DXF text: a filer that writes group-coded items
// as text lines, and a reader that parses them back with their line numbers.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "KyDbDxfFiler.h"

/// Writes items as DXF text (code line, value line) to a string the caller owns.
/// Reals go out in their shortest exact form; ids and handles as hex handles.
/// Given a sink, the string is a buffer that goes to the sink in large blocks.
/// The string holds exactly the text written after `flush` and once the writer is gone.
class KyDbDxfTextWriter : public KyDbDxfFiler {
public:
  KYRX_DECLARE_MEMBERS(KyDbDxfTextWriter)
  KyDbDxfTextWriter(KyDbDatabase* database, std::string& out, std::ostream* sink = nullptr);
  ~KyDbDxfTextWriter() override;
  KyDbDxfTextWriter(const KyDbDxfTextWriter&) = delete;
  KyDbDxfTextWriter& operator=(const KyDbDxfTextWriter&) = delete;

  KyDb::FilerType filerType() const override { return KyDb::kFileFiler; }
  KyDbDatabase* database() const override { return mDatabase; }
  /// Writing only: reads answer eNotApplicable.
  Kymo::ErrorStatus readItem(KyDbDxfItem* item) override;
  Kymo::ErrorStatus writeItem(const KyDbDxfItem& item) override;
  Kymo::ErrorStatus pushBackItem() override;
  bool atEOF() override { return true; }
  /// Hands the buffered text to the sink; eCantOpenFile when the sink fails.
  Kymo::ErrorStatus flush();
  /// Whole lines of groups as a writer of this kind wrote them.
  Kymo::ErrorStatus writeLines(std::string_view lines);

protected:
  Kymo::ErrorStatus writeValue(int code, const ValueRef& value) override;

private:
  /// The item's value as typed writes hand it over (binary values aside).
  static ValueRef refOf(const KyDbDxfItem& item);
  void appendText(int code, std::string_view text);
  [[gnu::noinline]] void appendEscaped(int code, std::string_view text);
  /// Any value but text.
  void appendNumber(int code, const ValueRef& value);
  /// Where `bytes` more characters may go. Lines are formatted in place: the
  /// string runs ahead of the text by the room made, until `settle`.
  char* room(std::size_t bytes) { return std::size_t(mEnd - mAt) >= bytes ? mAt : makeRoom(bytes); }
  char* makeRoom(std::size_t bytes);
  void wrote(char* end) { mAt = end; }
  void settle();
  /// Hands the text so far to the sink: the string serves again from its start.
  void send();

  KyDbDatabase* mDatabase;
  std::string& mOut;
  std::ostream* mSink;
  /// The end of the text written so far and of the room made, in the string.
  char* mAt;
  char* mEnd;
};

/// Parses DXF text one group at a time. Values take the kind of their code;
/// a point's Y and Z come from the groups that follow (Z may be missing); a
/// pointer that is no handle comes as the text it is (a record's name).
/// Ids are made in the given database. Errors name the line they were found on.
/// The text is whole in memory, or streams in from a source through a window
/// that keeps only the group being read.
class KyDbDxfTextReader {
public:
  /// Puts up to `room` more bytes of the text at `into`; 0 at the end of the text.
  using Source = std::function<std::size_t(char* into, std::size_t room)>;
  KyDbDxfTextReader(std::string_view text, std::uint32_t databaseSerial);
  KyDbDxfTextReader(Source source, std::uint32_t databaseSerial);

  /// The next group; eEndOfFile at the end of the text, eInvalidDxfCode for a
  /// damaged group (the message says why and where).
  Kymo::ErrorStatus next(KyDbDxfItem& item);
  /// The groups of a record: those up to the next group 0 and that group, or
  /// up to the text's end. They are read into `groups` from `count` on, into
  /// the room of the items there, and `count` grows by each; where `handle` is
  /// given, the first group of code 5 or 105 is read into it (as
  /// `kydbDxfHandleOf` gives it) instead. eOk when a group 0 ends them, else as `next`.
  Kymo::ErrorStatus nextRecord(std::vector<KyDbDxfItem>& groups, std::size_t& count,
                               std::uint64_t* handle);
  /// The line of the first group since the last `nextRecord` began that came
  /// as text where its code wants a number; 0 for none.
  std::size_t misfitLine() const { return mMisfitLine; }
  /// The line number of the code line of the last group read (1-based).
  std::size_t line() const { return mItemLine; }
  std::size_t bytesRead() const { return mPosition; }
  const std::string& message() const { return mMessage; }
  /// The code page of text values from here on (an iconv name; empty for UTF-8).
  void setCodePage(std::string codePage) { mCodePage = std::move(codePage); }
  /// From now on a group whose line is no number where its code wants one
  /// comes as the text it is, for the caller to keep, instead of failing.
  void keepMisfits() { mKeepMisfits = true; }

private:
  bool readLine(std::string_view& line);
  /// Drops what comes before the last group read and pulls more of the text
  /// behind the rest; false when the source has nothing more.
  bool refill();
  Kymo::ErrorStatus fail(const std::string& why);
  /// The code of the next line and the kind of value it carries.
  Kymo::ErrorStatus readCode(int& code, KyDbDxfKind& kind);
  Kymo::ErrorStatus readValue(int code, KyDbDxfKind kind, KyDbDxfItem& item);
  /// Sets the item's text from its line; `plain` when no character in it escapes.
  void setText(std::string_view line, bool plain, KyDbDxfItem& item) const;
  /// Sets the item's value from its line; the reason it can't (after "group N"), else null.
  const char* lineValue(KyDbDxfKind kind, std::string_view line, KyDbDxfItem& item);
  /// Sets the item to the handle, or to the id of the handle's object for a pointer.
  void setHandle(KyDbDxfKind kind, std::uint64_t value, KyDbDxfItem& item) const;
  /// A number's line that is none: the item takes the text where misfits are
  /// kept (null, its line noted), else the reason `why`.
  const char* misfit(std::string_view line, KyDbDxfItem& item, const char* why);
  /// The group from `from` when the window holds it whole in a common form, at
  /// once: `from` steps past it, `lines` says how many lines it took. False
  /// (nothing read) for the general reading.
  bool scanGroup(const char*& from, const char* end, KyDbDxfItem& item, std::size_t& lines);
  /// The next group from the members' place, whatever its form.
  Kymo::ErrorStatus nextInGeneral(KyDbDxfItem& item);
  Kymo::ErrorStatus readPoint(int code, KyDbDxfItem& item);

  Source mSource;
  std::string mWindow;
  /// The text in memory, and its offset in the whole text (positions count from its start).
  std::string_view mText;
  std::size_t mStart = 0;
  std::uint32_t mSerial;
  std::size_t mPosition = 0, mLine = 0, mItemLine = 0;
  /// Where the group read last starts: a point's look-ahead goes back no further.
  std::size_t mGroupStart = 0;
  std::string mMessage;
  std::string mCodePage;
  bool mKeepMisfits = false;
  std::size_t mMisfitLine = 0;
};

/// The handle of a group 5 (text) or 105; 0 when it is malformed.
std::uint64_t kydbDxfHandleOf(const KyDbDxfItem& item);

/// True for whole lines of groups as a text writer writes them, within one
/// record: every group readable (a number's line may hold text, as kept from a
/// damaged record) and none that starts a record (code 0).
bool kydbIsDxfGroupText(std::string_view text);

/// DXF text of a UTF-8 string, ASCII only: control characters as "^" and a
/// letter, "^" as "^ ", other characters as "\U+XXXX" (bytes of no valid
/// sequence as the character of their value).
std::string kydbDxfEscape(std::string_view text);
/// The UTF-8 string of DXF text. Bytes beyond ASCII are of the code page (an
/// iconv name) when one is given, else UTF-8 where valid and the default code page where not.
std::string kydbDxfUnescape(std::string_view text, const std::string& codePage = {});
