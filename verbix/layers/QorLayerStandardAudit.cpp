// QorLayerStandardAudit.cpp - the layer standard audit and its log.
#include "QorLayerStandardAudit.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

#include "KyAfxWnd.h"
#include "KyEdInput.h"
#include "KyQorUkLayerStandard.h"
#include "KyUtWcMatch.h"
#include "KyWinShell.h"
#include "KyWinUserTypes.h"
#include "QorLayerTexts.h"

namespace {
// Checks one layer standard and reports what doesn't fit. auditAndShow makes an audit object and
// calls run, which goes through the default values first and the field structure second; both
// passes add escaped lines to one shared list and raise their own counter. Only when a counter is
// above zero does writeLog turn that list into a page in the temporary folder. The log path is the
// signal back: it is set after a complete write, and while it is empty the user is asked nothing.
constexpr unsigned kFieldHeader = 11799;
constexpr unsigned kAskToOpen = 11800;
constexpr unsigned kDefaultTooWide = 11801;
constexpr unsigned kFieldValueFaults = 11802;
constexpr unsigned kValueFaults = 11803;
constexpr unsigned kDefaultNotMatching = 11804;
constexpr unsigned kLogTitle = 11805;
constexpr unsigned kFieldStructureFaults = 11806;
constexpr unsigned kStructureFaults = 11807;
constexpr unsigned kUnendedField = 11808;
constexpr const char* kParagraph = "<br><br>";
constexpr int kMaxLogNumber = 1000;

/// Creates the file only when no file of that path exists; -1 otherwise.
int createExclusively(const std::filesystem::path& path)
{
  // O_EXCL makes the open fail with EEXIST when the name is taken, so checking and creating are
  // one step and no existing file is written over. Mode 0600 keeps the log to its owner.
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
}

bool writeAll(int fd, const std::string& text)
{
  // A write may take only part of the text, so the loop goes on from what was taken. An
  // interrupted call is tried again; a result of zero counts as failure, since it would otherwise
  // loop forever.
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}
} // namespace

std::string qorHtmlEscape(const std::string& text)
{
  // Each source character is looked at once, so the ampersand of an entity just added is not
  // escaped again.
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    switch (c) {
    case '&':
      escaped += "&amp;";
      break;
    case '<':
      escaped += "&lt;";
      break;
    case '>':
      escaped += "&gt;";
      break;
    case '"':
      escaped += "&quot;";
      break;
    case '\'':
      escaped += "&#39;";
      break;
    default:
      escaped += c;
    }
  }
  return escaped;
}

void QorLayerStandardAudit::addLine(const std::string& text, const char* suffix)
{
  // The suffix bypasses the escaping, so it must be markup and never a text from the standard.
  mLines.push_back(qorHtmlEscape(text) + suffix);
}

void QorLayerStandardAudit::run()
{
  if (!mStandard)
    return;
  auditValues();
  auditStructure();
  if (mWriteLog && mValueErrors + mStructureErrors > 0)
    writeLog();
}

void QorLayerStandardAudit::auditValues()
{
  // A field can add two faults, one for the length and one for the pattern. With width 3, the
  // default "AB" is a fault in a fixed field but fits a variable one.
  for (const KyQorUkLayerComponentField* field : mStandard->nameOrderFields()) {
    std::vector<std::string> found;
    const int length = static_cast<int>(field->defaultValue().size());
    if (field->fixed() ? length != field->width() : length > field->width())
      found.push_back(qorLayerMessage(kDefaultTooWide, field->defaultValueText().c_str()));
    if (kyutWcMatch(field->defaultValue().c_str(), field->wcmatch().c_str()) != kKyEdNormal)
      found.push_back(qorLayerMessage(kDefaultNotMatching, field->defaultValueText().c_str(),
                                      field->wcmatchText().c_str()));
    if (found.empty())
      continue;
    const int errors = static_cast<int>(found.size());
    addLine(qorLayerMessage(kFieldHeader, field->name().c_str()));
    for (const std::string& line : found)
      addLine(line);
    addLine(qorLayerMessage(kFieldValueFaults, errors, field->name().c_str()), kParagraph);
    mValueErrors += errors;
  }
  addLine(qorLayerMessage(kValueFaults, mValueErrors, mStandard->name().c_str()), kParagraph);
}

void QorLayerStandardAudit::auditStructure()
{
  const auto fields = mStandard->nameOrderFields();
  // The last field has nothing after it and is left out. Writing i + 1 on the left keeps an empty
  // list from wrapping below zero. A variable field that need not match its values can only be
  // ended by the delimiter of the next one.
  for (std::size_t i = 0; i + 1 < fields.size(); ++i) {
    const KyQorUkLayerComponentField& field = *fields[i];
    if (field.fixed() || field.mustMatch() || fields[i + 1]->delimiter())
      continue;
    addLine(qorLayerMessage(kFieldHeader, field.name().c_str()));
    addLine(qorLayerText(kUnendedField));
    addLine(qorLayerMessage(kFieldStructureFaults, 1, field.name().c_str()), kParagraph);
    ++mStructureErrors;
  }
  addLine(qorLayerMessage(kStructureFaults, mStructureErrors, mStandard->name().c_str()),
          kParagraph);
}

void QorLayerStandardAudit::writeLog()
{
  // Every early return below leaves the path empty, which auditAndShow takes as no log.
  mLogPath.clear();
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
  if (ec)
    return;
  char name[32];
  int fd = -1;
  std::filesystem::path path;
  for (int number = 0; fd < 0 && number < kMaxLogNumber; ++number) {
    std::snprintf(name, sizeof name, "QorStdAuditLog%03d.htm", number);
    path = folder / name;
    fd = createExclusively(path);
    // Only a taken name is worth another number, from 000 up to 999; other errors end the attempt.
    if (fd < 0 && errno != EEXIST)
      return;
  }
  if (fd < 0)
    return;
  // Title and name don't pass through addLine, so they are escaped here; the collected lines
  // already are.
  std::string page = "<html><body><pre>" + qorHtmlEscape(qorLayerText(kLogTitle)) + "<p><t><h3>" +
                     qorHtmlEscape(mStandard->name()) + "</h3></p>";
  for (const std::string& line : mLines)
    page += line + " <br>";
  page += "</pre></body></html>";
  const bool written = writeAll(fd, page);
  ::close(fd);
  if (written)
    mLogPath = path.string();
}

void QorLayerStandardAudit::auditAndShow(const KyQorUkLayerStandard* standard)
{
  QorLayerStandardAudit audit(standard);
  audit.run();
  if (audit.logPath().empty())
    return;
  const std::string question = qorLayerMessage(kAskToOpen, audit.valueErrors(),
                                               audit.structureErrors(), audit.logPath().c_str());
  if (AfxMessageBox(question.c_str(), MB_YESNO | MB_ICONWARNING) != IDYES)
    return;
  const std::string folder = std::filesystem::path(audit.logPath()).parent_path().string();
  ShellExecuteA(nullptr, "open", audit.logPath().c_str(), nullptr, folder.c_str(), SW_SHOWNORMAL);
}
