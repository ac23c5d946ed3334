// QorUiPromptDynamic.h - a point or an angle asked on the command line while
// a jig drags a preview that the prompt's client draws.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "KyEdJig.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"
#include "QorDbEntity.h"
#include "QorUiPrompt.h"

class QorUiEntityForPromptDynamic;

/// The jig of the dynamic prompts: acquires one value and asks its owner to
/// accept, update and draw it.
class QorUiJigForPromptDynamic : public KyEdJig {
public:
  enum Mode : int {
    kPoint = 0,
    kPointFromBase = 1,
    kDistance = 2,
    kDistanceFromBase = 3,
    kAngle = 4,
    kAngleFromBase = 5
  };
  explicit QorUiJigForPromptDynamic(QorUiPrJigBase* owner);
  ~QorUiJigForPromptDynamic() override;

  void setAcquirePoint() { mMode = kPoint; }
  void setAcquirePoint(const KyGePoint3d& base) { setMode(kPointFromBase, base); }
  void setAcquireDist() { mMode = kDistance; }
  void setAcquireDist(const KyGePoint3d& base) { setMode(kDistanceFromBase, base); }
  void setAcquireAngle() { mMode = kAngle; }
  void setAcquireAngle(const KyGePoint3d& base) { setMode(kAngleFromBase, base); }
  int mode() const { return mMode; }
  const KyGePoint3d& basePoint() const { return mBasePoint; }

  void setInputControls(std::uint32_t bits) { mControls = bits; }
  void addInputControls(std::uint32_t bits) { mControls |= bits; }
  void removeInputControls(std::uint32_t bits) { mControls &= ~bits; }
  std::uint32_t inputControls() const { return mControls; }
  void setCursorType(int type) { mCursorType = type; }
  void setKeywords(std::string keywords) { mKeywordString = std::move(keywords); }

  const KyGePoint3d& point() const { return mPoint; }
  void setPoint(const KyGePoint3d& point) { mPoint = point; }
  double angle() const { return mAngle; }
  void setAngle(double angle) { mAngle = angle; }
  double distance() const { return mDistance; }

  DragStatus sampler() override;
  bool update() override;
  KyDbEntity* entity() const override;

private:
  void setMode(Mode mode, const KyGePoint3d& base);
  DragStatus acquire();
  bool unchanged() const;

  std::uint32_t mControls = 0;
  int mMode = kPoint;
  int mCursorType = -1;
  std::string mKeywordString;
  KyGePoint3d mBasePoint;
  KyGePoint3d mPoint;
  KyGePoint3d mLastPoint{1, 0, 0};
  double mDistance = 0.0;
  double mLastDistance = -1.0;
  double mAngle = 0.0;
  double mLastAngle = -1.0;
  QorUiPrJigBase* mOwner;
  std::unique_ptr<QorUiEntityForPromptDynamic> mPreview;
};

/// What a dynamic prompt's jig hands the host to draw; never in a drawing.
class QorUiEntityForPromptDynamic : public QorDbEntity {
public:
  KYRX_DECLARE_MEMBERS(QorUiEntityForPromptDynamic)
  QorUiEntityForPromptDynamic();
  explicit QorUiEntityForPromptDynamic(QorUiPrJigBase* owner);
  /// Draws the owner's preview for a standard or shaded regeneration.
  bool drawWorld(KyGiWorldDraw& worldDraw) const;
  virtual int drawPreview(QorStreamKymo* stream) const;

private:
  QorUiPrJigBase* mOwner = nullptr;
};

/// Lets the host draw the previews of dynamic prompts (or no longer).
void qorRegisterPromptDynamicDraw(bool on);

/// What the point and angle prompts share: the jig, the client and the defaults.
class QorUiPromptDynamic : public QorUiPrJigBase {
public:
  enum BaseKind : int { kNoBase = 0, kBaseOnce = 1, kBaseAlways = 2 };
  enum DefaultKind : int { kNoDefault = 0, kDefaultValue = 1, kDefaultKeyword = 2 };

  QorUiPromptDynamic(const char* message, const char* keywords, QorUiPrJigBase* client);
  ~QorUiPromptDynamic() override;

  int jigSampler(int& status) override { return mClient->jigSampler(status); }
  int jigUpdate() override { return mClient->jigUpdate(); }
  int jigDraw(QorStreamKymo* stream) override { return mClient->jigDraw(stream); }

  void setInputControls(std::uint32_t bits);
  void addInputControls(std::uint32_t bits);
  void removeInputControls(std::uint32_t bits);
  std::uint32_t inputControls() const { return mJig ? mJig->inputControls() : 0; }
  void setCursorType(int type);
  void setBasePointOnce(const KyGePoint3d& point) { setBase(point, kBaseOnce); }
  void setBasePoint(const KyGePoint3d& point) { setBase(point, kBaseAlways); }
  void setDefaultKeyword(std::string keyword, std::string text);
  void setNoDefault(std::string text);
  QorUiJigForPromptDynamic* jig() const { return mJig.get(); }

protected:
  void setBase(const KyGePoint3d& point, int kind);
  /// Asks through the jig with the value preset; the drag's status.
  KyEdJig::DragStatus drag();
  /// The prompt family's result of the drag; `takeDefault` and `reset` set
  /// the jig's value to the default or back to the prompt's.
  int result(KyEdJig::DragStatus status);
  virtual void presetJig() = 0;
  virtual void takeDefault() = 0;
  virtual void takeValue() = 0;
  virtual void reset() = 0;

  std::unique_ptr<QorUiJigForPromptDynamic> mJig;
  QorUiPrJigBase* mClient;
  KyGePoint3d mBasePoint;
  int mBaseKind = kNoBase;
  int mDefaultKind = kNoDefault;
  std::string mDefaultText;
  std::string mDefaultKeyword;
};

/// An angle dragged from a base point (the last point unless one is given).
class QorUiPromptAngleDynamic : public QorUiPromptDynamic {
public:
  QorUiPromptAngleDynamic(const char* message, const char* keywords, QorUiPrJigBase* client);
  int prompt() override;
  /// The jig's angle: the one picked, the default, or the one before a cancel.
  double angle() const { return mJig ? mJig->angle() : mAngle; }
  void setAngle(double angle);
  void setDefault(double angle, std::string text);
  /// Angles count from the direction's projection into the drawing plane
  /// while the UCS is aligned with it.
  void setReferenceDirection(const KyGeVector3d& direction, bool alignUcs);
  void setAlignUcs(bool align) { mAlignUcs = align; }

private:
  void presetJig() override { mJig->setAngle(mAngle); }
  void takeDefault() override { mJig->setAngle(mDefaultAngle); }
  void takeValue() override { mAngle = mJig->angle(); }
  void reset() override { mJig->setAngle(mAngle); }
  KyGePoint3d dragBase() const;
  /// The UCS that measures from the reference direction, made current; the one before.
  KyEdJig::DragStatus dragAligned();

  double mAngle = 0.0;
  KyGeVector3d mReference{0, 0, 1};
  bool mAlignUcs = false;
  double mDefaultAngle = 0.0;
};

/// A point dragged, from a base point when one is given.
class QorUiPromptPointDynamic : public QorUiPromptDynamic {
public:
  QorUiPromptPointDynamic(const char* message, const char* keywords, QorUiPrJigBase* client);
  int prompt() override;
  KyGePoint3d point() const { return mJig ? mJig->point() : mPoint; }
  void setPoint(const KyGePoint3d& point);
  void setDefault(const KyGePoint3d& point, std::string text);

private:
  void presetJig() override { mJig->setPoint(mPoint); }
  void takeDefault() override { mJig->setPoint(mDefaultPoint); }
  void takeValue() override { mPoint = mJig->point(); }
  void reset() override { mJig->setPoint(mPoint); }

  KyGePoint3d mPoint;
  KyGePoint3d mDefaultPoint;
};
