// QorUiKeyWordCommander.h - one level of command-line keywords: a fixed list
// of keywords, each bound to a handler, asked again until a handler or the
// user ends it. A handler that runs a level of its own nests it.
#pragma once
#include <span>
#include <string>
#include <vector>

#include "QorKeywordArray.h"

/// What one keyword does; `invoke` answers what the level does next.
class QorKWCFunctor {
public:
  enum Result : int { kAskAgain = 0, kEndFailed = 2, kNoHandler = 3 };
  virtual int invoke() = 0;
  virtual ~QorKWCFunctor() = default;
};

/// Binds one member function of one object, not owned.
template <class T> class QorKWCSimpleFunctor : public QorKWCFunctor {
public:
  using Handler = int (T::*)();
  QorKWCSimpleFunctor(Handler handler, T* target) : mHandler(handler), mTarget(target) {}
  int invoke() override { return (mTarget->*mHandler)(); }

private:
  Handler mHandler;
  T* mTarget;
};

/// One level's data; the handlers and the keyword array belong to the caller
/// and must outlive it. Handler i belongs to keyword i.
class QorUiKeyWordCommander {
public:
  QorUiKeyWordCommander(const std::string& prompt, QorKeywordArray* keywords,
                        const std::string& defaultKeyword,
                        const std::vector<QorKWCFunctor*>& handlers, bool allowNone);
  virtual ~QorUiKeyWordCommander() = default;
  virtual int reset();
  /// The handler's answer at the current index; 3 when it has none.
  int dispatch();
  /// The keyword answered last; -1 for none.
  int currentIndex() const { return mCurrent; }

protected:
  std::vector<QorKWCFunctor*> mHandlers;
  QorKeywordArray* mKeywords;
  std::string mPrompt;
  std::string mDefault;
  bool mAllowNone;
  int mCurrent = -1;
};

class QorUiKeyWordPromptCommander : private QorUiKeyWordCommander {
public:
  using QorUiKeyWordCommander::currentIndex;
  using QorUiKeyWordCommander::QorUiKeyWordCommander;
  using QorUiKeyWordCommander::reset;
  /// False when the prompt ends otherwise than with a keyword of the list,
  /// or a handler ended it with 2 or had none; true for any other ending.
  bool run();
};

/// One keyword of a level as the editors list them.
template <class T> struct QorKWCRow {
  unsigned localId;
  const char* global;
  unsigned optionId;
  int (T::*handler)();
};

/// Builds the level of the rows (in the module's texts) on `target` and runs it.
template <class T>
void qorRunKeyWordLevel(T& target, unsigned promptId, std::span<const QorKWCRow<T>> rows);

/// The level's prompt text of the module's resources.
std::string qorKeyWordLevelText(unsigned promptId);
/// The module's keyword array.
QorKeywordArray qorKeyWordLevelArray();

template <class T>
void qorRunKeyWordLevel(T& target, unsigned promptId, std::span<const QorKWCRow<T>> rows)
{
  QorKeywordArray keywords = qorKeyWordLevelArray();
  std::vector<QorKWCSimpleFunctor<T>> functors;
  functors.reserve(rows.size());
  for (const QorKWCRow<T>& row : rows) {
    keywords.add(row.localId, row.global, row.optionId, 1, 1);
    functors.emplace_back(row.handler, &target);
  }
  std::vector<QorKWCFunctor*> handlers;
  for (QorKWCSimpleFunctor<T>& functor : functors)
    handlers.push_back(&functor);
  QorUiKeyWordPromptCommander(qorKeyWordLevelText(promptId), &keywords, "", handlers, true).run();
}
