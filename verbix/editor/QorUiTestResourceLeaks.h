// QorUiTestResourceLeaks.h - a developer's probe: counts the process's
// drawing (GDI) and window (USER) objects at a start point and at checks,
// and writes to the debugger output whether a piece of user interface left
// objects behind or released more than it took. Growth of the shared image
// cache between start and check is allowed for.
#pragma once
#include <string>

class QorUiTestResourceLeaks {
public:
  using GuiResourceCounter = unsigned long (*)(void* process, unsigned long kind);

  /// Takes the start point.
  explicit QorUiTestResourceLeaks(const char* caseName);
  virtual ~QorUiTestResourceLeaks();
  QorUiTestResourceLeaks(const QorUiTestResourceLeaks&) = delete;
  QorUiTestResourceLeaks& operator=(const QorUiTestResourceLeaks&) = delete;

  void start() { startPoint("start"); }
  void reset() { startPoint("reset"); }
  /// Compares with the start point and stays started.
  void report() { check("report", false); }
  /// Compares with the start point and ends.
  void stop() { check("stop", true); }

  void setCaseName(const char* name) { mCaseName = name ? name : ""; }
  /// Reports above this level are not written; 1 (leaks and releases only) by default.
  void setVerbosity(int verbosity) { mVerbosity = verbosity; }
  bool isLevelShown(int level) const { return level <= mVerbosity; }
  void raiseWorstLevel(int level);
  int worstLevel() const { return mWorstLevel; }
  bool isStarted() const { return mStarted; }
  /// The last report built.
  const std::string& message() const { return mMessage; }

protected:
  /// What the image cache took since the start: not counted as leaks.
  virtual int allowedGdiGrowth() const { return mCacheGdiNow - mCacheGdiAtStart; }
  virtual int allowedUserGrowth() const { return mCacheUserNow - mCacheUserAtStart; }

private:
  bool measure(const char* label, int& gdi, int& user);
  void startPoint(const char* label);
  void check(const char* label, bool stopAfter);
  /// Appends the comparison of one kind; its level.
  int compare(const char* kind, int before, int after, int allowance);
  void write(int level) const;
  const char* caseName() const;

  bool mStarted = false;
  int mWorstLevel = 0;
  int mVerbosity = 1;
  int mGdiAtStart = 0;
  int mUserAtStart = 0;
  int mGdiNow = 0;
  int mUserNow = 0;
  int mCacheGdiAtStart = 0;
  int mCacheUserAtStart = 0;
  int mCacheGdiNow = 0;
  int mCacheUserNow = 0;
  std::string mCaseName;
  std::string mMessage;
  GuiResourceCounter mGetGuiResources;
};
