// QorUiPromptSheet.h - a group of prompts run as a small state machine: the
// prompt with the focus is asked and its result picks the next one; the
// sheet is the jig client of the dynamic prompts it runs.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KyGeMatrix3d.h"
#include "QorUiPrompt.h"

class QorRegistryInfo;

/// The sheet's prompts and transitions; it owns none of the prompts.
class QorUiPromptSheetImp {
public:
  QorUiPrompt* currentFocus = nullptr;
  QorUiPrompt* nextFocus = nullptr;
  int active = 0;
  std::vector<QorUiPrompt*> prompts;
  std::map<QorUiPrompt*, QorUiPrompt*> valueTargets, cancelTargets, noneTargets;
  struct KeywordTransition {
    std::string keyword; // canonical
    QorUiPrompt* source; // null: every prompt
    QorUiPrompt* target;
  };
  std::vector<KeywordTransition> keywordTransitions;
};

class QorUiPromptSheet : public QorUiPrJigBase {
public:
  enum Notification : int {
    kBegin = 0,
    kEnd = 1,
    kBeforeAsking = 2,
    kValue = 3,
    kCancel = 4,
    kNone = 5,
    kKeyword = 6,
    kBeforeSampling = 7,
    kBeforeUpdating = 8,
    kBeforeDrawing = 9
  };

  QorUiPromptSheet();
  ~QorUiPromptSheet() override;

  /// Asks from the first registered prompt until no focus is left; the last result.
  int prompt() override;
  int jigSampler(int& status) override;
  int jigUpdate() override;
  int jigDraw(QorStreamKymo* stream) override;

  // Hooks; each does nothing here.
  virtual int sampleFocus(QorUiPrompt* /*prompt*/, int& /*status*/) { return 0; }
  virtual int updateFocus(QorUiPrompt* /*prompt*/) { return 0; }
  virtual int drawFocus(QorUiPrompt* /*prompt*/, QorStreamKymo* /*stream*/) { return 0; }
  virtual int onBegin() { return 0; }
  virtual int onEnd() { return 0; }
  virtual int onFocus(QorUiPrompt* /*prompt*/) { return 0; }
  virtual int onValue(QorUiPrompt* /*prompt*/) { return 0; }
  virtual int onCancel(QorUiPrompt* /*prompt*/) { return 0; }
  virtual int onNone(QorUiPrompt* /*prompt*/) { return 0; }
  virtual int onKeyword(QorUiPrompt* /*prompt*/) { return 0; }
  virtual void notify(int /*code*/) {}
  /// Prompt indexes, least recently focused first; null keeps no history.
  virtual std::vector<std::int16_t>* focusHistory() { return nullptr; }
  /// Where remembered values live; none by default.
  virtual void getRegistryLocation(QorRegistryInfo*& info, std::string& key);

  void addPrompt(QorUiPrompt* prompt);
  void addPrompt(QorUiPrompt* prompt, QorUiPrompt* valueTarget, QorUiPrompt* cancelTarget);
  void addPrompt(QorUiPrompt* prompt, QorUiPrompt* valueTarget, QorUiPrompt* cancelTarget,
                 QorUiPrompt* noneTarget);
  /// A keyword leading to the target from every prompt, or from the source only.
  void addKeywordTransition(const char* keyword, QorUiPrompt* target);
  void addKeywordTransition(const char* keyword, QorUiPrompt* source, QorUiPrompt* target);

  QorUiPrompt* currentFocus() const { return mImp->currentFocus; }
  QorUiPrompt* nextFocus() const { return mImp->nextFocus; }
  void setNextFocus(QorUiPrompt* prompt) { mImp->nextFocus = prompt; }
  /// Takes the prompt as the next focus when it was focused more recently.
  void setNextFocusLRU(QorUiPrompt* prompt);
  /// The registered prompt after this one (the first after null).
  QorUiPrompt* nextPrompt(QorUiPrompt* prompt) const;
  int indexOf(const QorUiPrompt* prompt) const;
  int lastResult() const { return mLastResult; }

  double readDouble(const char* name, double defaultValue);
  void writeDouble(const char* name, double value);
  int readInt(const char* name, int defaultValue);
  void writeInt(const char* name, int value);

  /// "IX: prompt = "TEXT"" for a trace.
  std::string describePrompt(QorUiPrompt* prompt);

  // Glyphs facing the viewer, for hooks that draw while a prompt drags.
  static void displayCoordinateSystem(KyGeMatrix3d& matrix, const KyGePoint3d& point);
  static void pushGlyphTransform(QorStreamKymo* stream, const KyGePoint3d& point, double scale);
  static void drawLine2d(QorStreamKymo* stream, double x1, double y1, double x2, double y2);
  static void drawArrowGlyph(QorStreamKymo* stream, double size);
  static void drawCrossGlyph(QorStreamKymo* stream, double size);
  static void drawCircleGlyph(QorStreamKymo* stream, double size);

private:
  void begin();
  void end();
  void step();
  QorUiPrompt* keywordTarget() const;
  void moveToRecent(QorUiPrompt* prompt);

  std::unique_ptr<QorUiPromptSheetImp> mImp;
  int mLastResult = kQorPromptValue;
};
