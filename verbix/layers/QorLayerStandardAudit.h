// QorLayerStandardAudit.h - checks a layer standard for defaults that don't
// fit their fields and variable-width fields that nothing ends, and writes
// what it found as an HTML log into the temporary folder.
#pragma once
#include <string>
#include <vector>

class KyQorUkLayerStandard;

class QorLayerStandardAudit {
public:
  explicit QorLayerStandardAudit(const KyQorUkLayerStandard* standard) : mStandard(standard) {}
  virtual ~QorLayerStandardAudit() = default;

  /// Both passes; the log is written when enabled and a fault was found.
  void run();
  /// Runs an audit and offers to open its log.
  static void auditAndShow(const KyQorUkLayerStandard* standard);

  void setWriteLog(bool on) { mWriteLog = on; }
  const std::string& logPath() const { return mLogPath; }
  int valueErrors() const { return mValueErrors; }
  int structureErrors() const { return mStructureErrors; }
  /// The log's lines, already escaped for HTML.
  const std::vector<std::string>& lines() const { return mLines; }

private:
  void auditValues();
  void auditStructure();
  void writeLog();
  /// Adds the text as one line, escaped, with `suffix` kept as markup.
  void addLine(const std::string& text, const char* suffix = "");

  const KyQorUkLayerStandard* mStandard;
  bool mWriteLog = true;
  std::string mLogPath;
  int mValueErrors = 0;
  int mStructureErrors = 0;
  std::vector<std::string> mLines;
};

/// The text with &, <, >, " and ' written as HTML entities.
std::string qorHtmlEscape(const std::string& text);
